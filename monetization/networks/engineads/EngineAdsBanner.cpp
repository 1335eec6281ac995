/*
 * Places, loads, shows and hides a single banner and works out its size in pixels. Init prepares
 * the settings, position and screen diagonal before it asks for the load. The load callback then
 * opens the way for Show, while `_isShowingNominaly` follows the requests made here and not the
 * SDK's own show and hide notices, which are only logged.
 */
#include "monetization/networks/engineads/EngineAdsBanner.h"

#include "appframe/config/TargetStore.h"
#include "engine/render/Screen.h"
#include "monetization/ads/AdServiceConfig.h"
#include "monetization/ads/NetworkText.h"

#include <cmath>
#include <stdexcept>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

using sdk::engineads::BannerPosition;

BannerPosition EngineAdsBanner::ConvertBannerPos_Kesto2EngineAds(BannerPos pos) {
    switch (pos) {
        case BannerPos::TOP_LEFT: return BannerPosition::TOP_LEFT;
        case BannerPos::TOP_CENTER: return BannerPosition::TOP_CENTER;
        case BannerPos::TOP_RIGHT: return BannerPosition::TOP_RIGHT;
        case BannerPos::BOTTOM_LEFT: return BannerPosition::BOTTOM_LEFT;
        case BannerPos::BOTTOM_CENTER: return BannerPosition::BOTTOM_CENTER;
        case BannerPos::BOTTOM_RIGHT: return BannerPosition::BOTTOM_RIGHT;
        case BannerPos::CENTER_CENTER: return BannerPosition::CENTER;
        default: break;
    }
    throw std::invalid_argument(fmt::format(
        "Strange use of '{0}' (Can't convert 'Kesto' BannerPos into 'EngineAds' BannerPosition)", BannerPosName(pos)));
}

// Pixels divided by dots per inch give inches, and Pythagoras gives the diagonal. For example,
// 1080 x 1920 at 480 dpi is 2.25 x 4 inches, so about 4.59.
float EngineAdsBanner::DeviceDiagonalSizeInInches() {
    const float dpi = engine::Screen::Dpi();
    const float w = static_cast<float>(engine::Screen::Width()) / dpi;
    const float h = static_cast<float>(engine::Screen::Height()) / dpi;
    return std::sqrt(w * w + h * h);
}

void EngineAdsBanner::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    BeginInit("EngineAds - Banner", runner, executor, appConfig, _mobileStoreConfig);
    // An unsupported position throws here, before anything is loaded.
    _bannerPosition = ConvertBannerPos_Kesto2EngineAds(AdServiceConfig::BANNER_ORIENTATION);
    _deviceDiagonalInInches = DeviceDiagonalSizeInInches();
    sdk::engineads::Advertisement::Banner::SetPosition(_bannerPosition);
    LoadAd();
}

void EngineAdsBanner::LoadAd() {
    ScriptLog("LoadAd");
    sdk::engineads::BannerLoadOptions options;
    options.loadCallback = [this] {
        // The flag is written on the main thread, where the callback's work is handed over.
        CallInMainThread([this] {
            ScriptLog("OnLoaded");
            _isLoaded = true;
        });
    };
    options.errorCallback = [this](std::string message) {
        // `_isLoaded` is left alone, so after a failed first load Show keeps refusing until a
        // later LoadAd succeeds.
        CallInMainThread([this, message] { ScriptLog("OnLoadFailed: '" + message + "'"); });
    };
    sdk::engineads::Advertisement::Banner::Load(_mobileStoreConfig.EngineAds_idBanner, std::move(options));
}

void EngineAdsBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // Logs the two conditions Show needs, loaded and not already shown; the one that is false
        // tells why the call was refused.
        ScriptLog(fmt::format("Can't Show: {0}, {1}", BoolText(IsReadyToShow()), BoolText(!_isShowingNominaly)));
        return;
    }
    ScriptLog("Show");
    sdk::engineads::BannerOptions options;
    options.clickCallback = [] {};
    options.showCallback = [this] { CallInMainThread([this] { ScriptLog("real SHOWNED"); }); };
    options.hideCallback = [this] { CallInMainThread([this] { ScriptLog("real HIDDEN"); }); };
    sdk::engineads::Advertisement::Banner::Show(_mobileStoreConfig.EngineAds_idBanner, std::move(options));
    // Set as soon as the show is requested, so IsExecutingNow and GetBannerSize count the banner
    // as shown before the SDK confirms it.
    _isShowingNominaly = true;
}

void EngineAdsBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(fmt::format("Can't Hide: {0}", BoolText(false)));
        return;
    }
    ScriptLog("Hide");
    sdk::engineads::Advertisement::Banner::Hide(false);
    // `_isLoaded` stays true, so a later Show passes its check without another LoadAd.
    _isShowingNominaly = false;
}

engine::Vector2 EngineAdsBanner::GetBannerSize() const {
    if (!_isShowingNominaly) return {0, 0};
    // A diagonal of exactly 6.5 inches still counts as a phone.
    const float h = _deviceDiagonalInInches <= PHONE_DIAGONAL_INCHES ? PHONE_HEIGHT_DP : TABLET_HEIGHT_DP;
    // One dp is one pixel at 160 dpi. At 320 dpi the factor is 2, so a phone banner is 100 pixels
    // high and a tablet banner 180.
    return {static_cast<float>(engine::Screen::Width()), engine::Screen::Dpi() / 160.0f * h};
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
