/*
 * Takes one Yandex interstitial through load, show and close, then asks for the next one. The
 * SDK's events are passed to the main thread, where the handlers change the shared state: the
 * showing flag and the stored close callback. A dismissal is followed by the normal delay, a
 * failed load or show by the error delay. A finished load is only logged, as readiness is read
 * from the ad object itself.
 */
#include "monetization/networks/yandex/YandexInterstitial.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

void YandexInterstitial::LoadAd() {
    _interstitialAd = std::make_unique<sdk::yandex::Interstitial>(_mobileStoreConfig.Yandex_idInterstitial);
    _interstitialAd->LoadAd(sdk::yandex::AdRequest::Builder().Build());
    _interstitialAd->OnInterstitialLoaded.Add([this] { CallInMainThread([this] { HandleInterstitialAdLoaded(); }); });
    _interstitialAd->OnInterstitialFailedToLoad.Add([this](sdk::yandex::AdFailureEventArgs args) {
        // The job copies args, because it may run after the event has returned.
        CallInMainThread([this, args] { HandleInterstitialAdFailedToLoad(args.Message); });
    });
    _interstitialAd->OnInterstitialDismissed.Add([this] { CallInMainThread([this] { HandleInterstitialAdDismissed(); }); });
    _interstitialAd->OnInterstitialFailedToShow.Add([this](sdk::yandex::AdFailureEventArgs args) {
        CallInMainThread([this, args] { HandleInterstitialAdFailedToShow(args.Message); });
    });
}

void YandexInterstitial::Show(std::function<void()> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Showing");
    // The callback and the flag are set before the SDK is told to show, so the dismissal handler
    // finds both in place.
    _onClose = std::move(callback);
    _isShowing = true;
    _interstitialAd->Show();
}

void YandexInterstitial::DestroyAd() {
    if (!_interstitialAd) return;
    _interstitialAd->Destroy();
    _interstitialAd.reset();
}

void YandexInterstitial::HandleInterstitialAdLoaded() { ScriptLog("OnLoaded"); }

void YandexInterstitial::HandleInterstitialAdFailedToLoad(const std::string& message) {
    ScriptLog("OnFailedToLoad: " + message);
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds));
}

void YandexInterstitial::HandleInterstitialAdDismissed() {
    ScriptLog("OnDismissed");
    _isShowing = false;
    // Empties the member before the call, so a callback stored by the called code is not wiped
    // afterwards.
    if (auto cb = std::exchange(_onClose, nullptr)) cb();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterNormalSeconds));
}

void YandexInterstitial::HandleInterstitialAdFailedToShow(const std::string& message) {
    ScriptLog("FailedToShow " + message);
    _isShowing = false;
    if (_onClose) _onClose();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
