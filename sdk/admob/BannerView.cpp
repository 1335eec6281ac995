/*
 * Places an Admob banner through a BannerSession and turns the session's load results into the
 * view's events. The session exists only if an SDK was current at construction; without it the
 * calls do nothing and both sizes are 0. The load callbacks hold the events weakly, so a result
 * that comes after the view is gone is dropped.
 */
#include "sdk/admob/BannerView.h"

#include "engine/log/Log.h"
#include "sdk/admob/AdmobSdk.h"

namespace sdk::admob {

namespace {
// Gives the place as fractions of the screen, x from the left and y from the bottom: TopRight is
// {1, 1}, BottomLeft {0, 0}.
overlay::BannerStrip::Place PlaceOf(AdPosition p) {
    switch (p) {
        case AdPosition::Top: return {0.5f, 1};
        case AdPosition::Bottom: return {0.5f, 0};
        case AdPosition::TopLeft: return {0, 1};
        case AdPosition::TopRight: return {1, 1};
        case AdPosition::BottomLeft: return {0, 0};
        case AdPosition::BottomRight: return {1, 0};
        case AdPosition::Center: return {0.5f, 0.5f};
    }
    // Reached only by a value that is none of the enumerators.
    return {};
}
}  // namespace

BannerView::BannerView(std::string adUnitId_, AdSize size_, AdPosition position)
    : adUnitId(std::move(adUnitId_)), size(size_) {
    AdmobSdk* sdk = AdmobSdk::Current();
    if (!sdk) {
        engine::Log::Error("Admob SDK is not running: the banner view shows nothing");
        return;
    }
    session = std::make_unique<BannerSession>(sdk->Core(), PlaceOf(position), size.WidthInPixels(), size.HeightInPixels());
}

BannerView::~BannerView() = default;

void BannerView::LoadAd(const AdRequest&) {
    if (!session) return;
    std::weak_ptr<Events> weak = events;
    // An empty id does not reach the session. Its failure is posted with the minimum delay, so it
    // arrives on the worker thread and not inside LoadAd.
    if (adUnitId.empty()) {
        if (AdmobSdk* sdk = AdmobSdk::Current())
            sdk->Core()->Post(SdkCore::MIN_ANSWER_SECONDS, [weak] {
                if (auto e = weak.lock())
                    e->loadFailed.Invoke(std::make_shared<AdError>(ERROR_CODE_INVALID_REQUEST, "Invalid ad unit id"));
            });
        return;
    }
    session->Load(
        [weak] {
            if (auto e = weak.lock()) e->loaded.Invoke();
        },
        [weak](std::string message) {
            if (auto e = weak.lock()) e->loadFailed.Invoke(std::make_shared<AdError>(ERROR_CODE_NO_FILL, message));
        });
}

void BannerView::Show() {
    if (session) session->Show();
}

void BannerView::Hide() {
    if (session) session->Hide();
}

void BannerView::Destroy() {
    if (session) session->Destroy();
}

float BannerView::GetWidthInPixels() const { return static_cast<float>(session ? session->WidthPx() : 0); }

float BannerView::GetHeightInPixels() const { return static_cast<float>(session ? session->HeightPx() : 0); }

}  // namespace sdk::admob
