/*
 * Keeps one Yandex banner at a time, shows or hides it on request and replaces it periodically
 * while it is shown. Init calls LoadAd, whose SDK events are passed to the handlers through
 * CallInMainThread. The first success starts the refresh loop, which goes on across banners; a
 * failure drops the banner and schedules another LoadAd after the configured delay.
 * _isShowingNominaly holds the wish to have the banner visible: a refresh keeps it, a failure
 * clears it.
 */
#include "monetization/networks/yandex/YandexBanner.h"

#include "appframe/config/TargetStore.h"
#include "engine/render/Screen.h"
#include "engine/time/Time.h"
#include "monetization/ads/AdServiceConfig.h"
#include "monetization/ads/NetworkText.h"
#include "monetization/networks/yandex/ScreenUtilsExtensions.h"

#include <cmath>
#include <stdexcept>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

using sdk::yandex::AdPosition;

YandexBanner::~YandexBanner() {
    // Both sequences work on this object, so they are stopped before the banner is released.
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
    if (_reloadingBanner) StopSequence(*_reloadingBanner);
    if (_banner) _banner->Destroy();
}

AdPosition YandexBanner::ConvertBannerPos_Kesto2Yandex(BannerPos pos) {
    switch (pos) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::TopCenter;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::BottomCenter;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    // Reached for a position with no case above. LoadAd converts the position while building the
    // banner, so the exception leaves LoadAd before _banner is assigned.
    throw std::invalid_argument(fmt::format("Strange use of '{0}' (Can't convert 'Kesto' BannerPos into 'Yandex' AdPosition)",
                                            BannerPosName(pos)));
}

// Pythagoras on the sides in inches: 1080 x 1920 at 400 dpi is 2.7 x 4.8, a diagonal of about 5.5.
// The dpi must not be zero.
float YandexBanner::DeviceDiagonalSizeInInches() {
    const float dpi = engine::Screen::Dpi();
    const float w = static_cast<float>(engine::Screen::Width()) / dpi;
    const float h = static_cast<float>(engine::Screen::Height()) / dpi;
    return std::sqrt(w * w + h * h);
}

int YandexBanner::GetBannerHeightForDevice() {
    // Without a usable dpi the diagonal cannot be computed, so the tablet height is taken.
    if (engine::Screen::Dpi() <= 0) return TABLET_HEIGHT_DP;
    return DeviceDiagonalSizeInInches() <= PHONE_DIAGONAL_INCHES ? PHONE_HEIGHT_DP : TABLET_HEIGHT_DP;
}

int YandexBanner::GetScreenWidthDp() {
    return sdk::yandex::ScreenUtils::ConvertPixelsToDp(static_cast<int>(engine::Screen::SafeArea().width));
}

void YandexBanner::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    BeginInit("Yandex - Banner", runner, executor, appConfig, _mobileStoreConfig);
    LoadAd();
}

void YandexBanner::LoadAd() {
    const int h = GetBannerHeightForDevice();
    // GetBannerSize reports this requested maximum in pixels, not the size of the ad received, and
    // it is set before the ad has loaded.
    _bannerMaxPixelSize = {static_cast<float>(static_cast<int>(engine::Screen::SafeArea().width)),
                           static_cast<float>(ScreenUtilsExtensions::ConvertDpToPixels(h))};
    const auto size = sdk::yandex::BannerAdSize::FlexibleSize(GetScreenWidthDp(), h);
    _banner = std::make_unique<sdk::yandex::Banner>(_mobileStoreConfig.Yandex_idBanner, size,
                                                    ConvertBannerPos_Kesto2Yandex(AdServiceConfig::BANNER_ORIENTATION));
    _banner->LoadAd(sdk::yandex::AdRequest::Builder().Build());
    loadedToken = _banner->OnAdLoaded.Add([this] { CallInMainThread([this] { HandleAdLoaded(); }); });
    failedToken = _banner->OnAdFailedToLoad.Add([this](sdk::yandex::AdFailureEventArgs args) {
        CallInMainThread([this, args] { HandleAdFailedToLoad(args.Message); });
    });
}

void YandexBanner::HandleAdLoaded() {
    ScriptLog("Loaded");
    _isLoaded = true;
    if (_banner) {
        _banner->OnAdLoaded.Remove(loadedToken);
        _banner->OnAdFailedToLoad.Remove(failedToken);
        // After a refresh of a visible banner the flag is still true and the new one is left
        // alone; otherwise it is hidden until Show.
        if (!_isShowingNominaly) _banner->Hide();
    }
    RefreshBannerLoop(refreshRate);
}

void YandexBanner::HandleAdFailedToLoad(const std::string& message) {
    ScriptLog("OnFailedToLoad: " + message);
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds));
}

void YandexBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The line reports readiness, so a positive value means the banner was refused for being
        // shown already.
        ScriptLog(fmt::format("Can't Show: {0}", BoolText(IsReadyToShow())));
        return;
    }
    ScriptLog("Shown");
    _isShowingNominaly = true;
    if (_banner) _banner->Show();
}

void YandexBanner::Hide() {
    _isShowingNominaly = false;
    if (_banner) _banner->Hide();
}

void YandexBanner::DestroyAd() {
    if (!_banner) return;
    _banner->Destroy();
    _isShowingNominaly = false;
    _isLoaded = false;
    _banner.reset();
}

void YandexBanner::RequestNewAdAfter(float seconds) {
    DestroyAd();
    // A wait already running is kept: a second request neither restarts nor lengthens it.
    if (_waitForStartLoad) return;
    _waitForStartLoad = Wait(seconds, [this] {
        LoadAd();
        _waitForStartLoad.reset();
    });
}

engine::Vector2 YandexBanner::GetBannerSize() {
    ScriptLog(fmt::format("BannerSize: {0}", SizeText(_bannerMaxPixelSize)));
    return _bannerMaxPixelSize;
}

void YandexBanner::RefreshBannerLoop(float seconds) {
    // Each successful load calls this, but a running loop is kept and serves the banners that
    // follow.
    if (_reloadingBanner) return;
    ScriptLog("Start to refreshBanner");
    _reloadingBanner = StartSequence(RefreshingBanner(seconds));
}

engine::Sequence YandexBanner::RefreshingBanner(float updatingTime) {
    float countdown = updatingTime;
    for (;;) {
        co_await engine::NextFrame();
        countdown -= engine::Time::DeltaTime();
        // With 30 s and frames of 0.5 s the refresh falls on the 60th frame. The countdown also
        // runs while the banner is hidden; if it ends then, the loop holds until the banner is
        // shown and refreshes straight away.
        if (countdown > 0) continue;
        while (!_isShowingNominaly) co_await engine::NextFrame();
        countdown = updatingTime;
        UpdateExistsBanner();
    }
}

void YandexBanner::UpdateExistsBanner() {
    ScriptLog("Updating exist banner");
    // Unlike DestroyAd, this keeps _isShowingNominaly and _isLoaded, so HandleAdLoaded does not
    // hide the replacement of a visible banner.
    if (_banner) {
        _banner->Destroy();
        _banner.reset();
    }
    LoadAd();
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
