/*
 * Runs the interstitial's cycle of load, show, report and delayed reload. Show keeps the caller's
 * callback, and whichever of OnClosed or OnFailedToOpen follows invokes it, drops the ad and
 * schedules the next load.
 */
#include "monetization/networks/admob/AdmobInterstitial.h"

#include "sdk/admob/InterstitialAd.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

void AdmobInterstitial::RequestAd(const sdk::admob::AdRequest& request) {
    sdk::admob::InterstitialAd::Load(_mobileStoreConfig.Admob_idInterstitial, request,
                                     [this](std::shared_ptr<sdk::admob::InterstitialAd> ad, sdk::admob::AdErrorPtr error) {
                                         AdLoadCallback(std::move(ad), std::move(error));
                                     });
}

void AdmobInterstitial::Show(std::function<void()> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    // Stored before the ad opens, so the callback is in place for a close or a failure.
    _onClose = std::move(callback);
    HeldAd<sdk::admob::InterstitialAd>()->Show();
}

void AdmobInterstitial::OnFailedToOpen(const std::string& message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    // A failed opening also ends in the close callback, which carries no result, so the caller
    // continues but cannot tell failure from a normal close.
    _isShowing = false;
    if (_onClose) _onClose();
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobInterstitial::OnClosed() {
    ScriptLog("OnClosed");
    _isShowing = false;
    if (_onClose) _onClose();
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
