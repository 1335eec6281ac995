/*
 * Turns a dp size and a position into a pixel strip and passes the banner's calls on to a
 * BannerSession. The session is made in the constructor only if an SDK is running then; otherwise
 * it stays null and LoadAd, Show, Hide and Destroy do nothing. Load answers reach the events
 * through weak pointers, so an answer that comes after the banner is gone is dropped.
 */
#include "sdk/yandex/Banner.h"

#include "engine/log/Log.h"
#include "engine/render/Screen.h"

#include <cmath>

namespace sdk::yandex {

namespace {
// x goes from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
overlay::BannerStrip::Place PlaceOf(AdPosition p) {
    switch (p) {
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopCenter: return {0.5f, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::CenterLeft: return {0, 0.5f};
        case AdPosition::Center: return {0.5f, 0.5f};
        case AdPosition::CenterRight: return {1, 0.5f};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomCenter: return {0.5f, 0};
        case AdPosition::BottomRight: return {1, 0};
    }
    return {};
}
}  // namespace

float ScreenUtils::GetScreenScale() {
    const float dpi = engine::Screen::Dpi();
    // A dpi of 0 or less counts as scale 1; 320 dpi gives 2.
    return dpi > 0 ? dpi / 160.0f : 1.0f;
}

int ScreenUtils::ConvertPixelsToDp(int pixels) {
    // The cast drops the fraction: 100 pixels at scale 1.5 give 66 dp.
    return static_cast<int>(static_cast<float>(pixels) / GetScreenScale());
}

Banner::Banner(std::string blockId_, BannerAdSize size, AdPosition position) : blockId(std::move(blockId_)) {
    YandexSdk* sdk = YandexSdk::Current();
    if (!sdk) {
        engine::Log::Error("Yandex SDK is not running: the banner shows nothing");
        return;
    }
    const float scale = ScreenUtils::GetScreenScale();
    // Sizes round to the nearest pixel: 50 dp at scale 1.5 give 75.
    session = std::make_unique<BannerSession>(sdk->Core(), PlaceOf(position),
                                              static_cast<int>(std::lround(static_cast<float>(size.widthDp) * scale)),
                                              static_cast<int>(std::lround(static_cast<float>(size.heightDp) * scale)));
}

Banner::~Banner() = default;

void Banner::LoadAd(const AdRequest&) {
    if (!session) return;
    std::weak_ptr<Events> weak = events;
    if (blockId.empty()) {
        // The failure is posted, not raised inside LoadAd, so it arrives as an answer just as a
        // session's would.
        if (YandexSdk* sdk = YandexSdk::Current())
            sdk->Core()->Post(SdkCore::MIN_ANSWER_SECONDS, [weak] {
                if (auto e = weak.lock()) e->failedToLoad.Invoke({"Invalid block id"});
            });
        return;
    }
    session->Load(
        [weak] {
            if (auto e = weak.lock()) e->loaded.Invoke();
        },
        [weak](std::string message) {
            if (auto e = weak.lock()) e->failedToLoad.Invoke({std::move(message)});
        });
}

void Banner::Show() {
    if (session) session->Show();
}

void Banner::Hide() {
    if (session) session->Hide();
}

void Banner::Destroy() {
    if (session) session->Destroy();
}

}  // namespace sdk::yandex
