/*
 * Runs one banner view through load, show, hide and retry. Init starts the first load, and the
 * view's events go through CallInMainThread before they touch this object's state. A successful
 * load sets _isLoaded, which Show requires; a failed one destroys the view and schedules another
 * LoadAd, so attempts repeat until one succeeds. Show and Hide then toggle the same view without
 * loading again.
 */
#include "monetization/networks/admob/AdmobBanner.h"

#include "appframe/config/TargetStore.h"
#include "monetization/ads/AdServiceConfig.h"
#include "monetization/ads/NetworkText.h"
#include "monetization/networks/admob/AdmobRequestCreator.h"

#include <stdexcept>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

using sdk::admob::AdPosition;

AdmobBanner::~AdmobBanner() {
    // The delayed load's callback captures this object, so it must not outlive it.
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
    if (_bannerView) _bannerView->Destroy();
}

AdPosition AdmobBanner::ConvertBannerPos_Kesto2Admob(BannerPos pos) {
    switch (pos) {
        case BannerPos::TOP_LEFT: return AdPosition::TopLeft;
        case BannerPos::TOP_CENTER: return AdPosition::Top;
        case BannerPos::TOP_RIGHT: return AdPosition::TopRight;
        case BannerPos::BOTTOM_LEFT: return AdPosition::BottomLeft;
        case BannerPos::BOTTOM_CENTER: return AdPosition::Bottom;
        case BannerPos::BOTTOM_RIGHT: return AdPosition::BottomRight;
        case BannerPos::CENTER_CENTER: return AdPosition::Center;
        default: break;
    }
    throw std::invalid_argument(fmt::format("Strange use of '{0}' (Can't convert 'Kesto' BannerPos into 'Admob' AdPosition)",
                                            BannerPosName(pos)));
}

void AdmobBanner::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    // Comes before LoadAd, which reads the banner id and the request settings from
    // _mobileStoreConfig.
    BeginInit("Admob - Banner", runner, executor, appConfig, _mobileStoreConfig);
    LoadAd();
}

void AdmobBanner::LoadAd() {
    ScriptLog("LoadAd");
    const auto size = sdk::admob::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(
        sdk::admob::AdSize::FullWidth);
    _bannerView = std::make_unique<sdk::admob::BannerView>(
        _mobileStoreConfig.Admob_idBanner, size, ConvertBannerPos_Kesto2Admob(AdServiceConfig::BANNER_ORIENTATION));
    // The handlers are attached before the view's LoadAd call below, so an early answer is not
    // missed.
    loadedToken = _bannerView->OnBannerAdLoaded.Add([this] { CallInMainThread([this] { OnLoaded(); }); });
    failedToken = _bannerView->OnBannerAdLoadFailed.Add([this](sdk::admob::AdErrorPtr error) {
        // The text is copied out here, so the queued call does not depend on the error object; a
        // null error is logged as "null".
        const std::string message = error ? error->GetMessage() : "null";
        CallInMainThread([this, message] { OnLoadFailed(message); });
    });
    _bannerView->OnAdFullScreenContentOpened.Add([this] { CallInMainThread([this] { OnAdFullScreenContentOpened(); }); });
    _bannerView->OnAdFullScreenContentClosed.Add([this] { CallInMainThread([this] { OnAdFullScreenContentClosed(); }); });
    _bannerView->OnAdPaid.Add([this](sdk::admob::AdValue v) { CallInMainThread([this, v] { OnAdPaid(v); }); });
    _bannerView->LoadAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig));
}

void AdmobBanner::OnLoaded() {
    ScriptLog("OnLoaded - try hide automaticaly");
    if (_bannerView) {
        // With the handler left on, another loaded event would run this method again and hide a
        // banner that is on screen while _isShowingNominaly stayed true.
        _bannerView->OnBannerAdLoaded.Remove(loadedToken);
        _bannerView->OnBannerAdLoadFailed.Remove(failedToken);
        _bannerView->Hide();
    }
    _isLoaded = true;
}

void AdmobBanner::OnLoadFailed(const std::string& message) {
    ScriptLog("OnLoadFailed: '" + message + "'");
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobBanner::OnAdFullScreenContentOpened() { ScriptLog("OnOpened"); }
void AdmobBanner::OnAdFullScreenContentClosed() { ScriptLog("OnClosed"); }
void AdmobBanner::OnAdPaid(const sdk::admob::AdValue&) { ScriptLog("OnAdPaid"); }

void AdmobBanner::Show() {
    if (!IsReadyToShow() || _isShowingNominaly) {
        // The second value is negated so that a false marks the condition that blocked the call: a
        // loaded banner already on show gives true, then false.
        ScriptLog(fmt::format("Can't Show: {0}, {1}", BoolText(IsReadyToShow()), BoolText(!_isShowingNominaly)));
        return;
    }
    ScriptLog("Show");
    _bannerView->Show();
    _isShowingNominaly = true;
}

void AdmobBanner::Hide() {
    if (!_isShowingNominaly) {
        ScriptLog(fmt::format("Can't Hide: {0}", BoolText(false)));
        return;
    }
    ScriptLog("Hide");
    if (_bannerView) _bannerView->Hide();
    _isShowingNominaly = false;
}

void AdmobBanner::DestroyAd() {
    if (!_bannerView) return;
    _bannerView->Destroy();
    // Both flags describe the view being dropped; clearing them makes Show refuse until a new load
    // succeeds.
    _isShowingNominaly = false;
    _isLoaded = false;
    _bannerView.reset();
}

void AdmobBanner::RequestNewAdAfter(float seconds) {
    DestroyAd();
    // A pending load keeps its original delay; the new `seconds` is ignored.
    if (_waitForStartLoad) return;
    _waitForStartLoad = Wait(seconds, [this] {
        LoadAd();
        // Frees the slot, since a later failure could not schedule a retry while it is set.
        _waitForStartLoad.reset();
    });
}

engine::Vector2 AdmobBanner::GetBannerSize() const {
    if (!_bannerView || !_isShowingNominaly) return {0, 0};
    // A 320 x 50 view is reported as 320 x 75.
    return {_bannerView->GetWidthInPixels(), _bannerView->GetHeightInPixels() + SIZE_MARGIN_PIXELS};
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
