/*
 * Loads a rewarded interstitial, shows it and reports the outcome through the callback kept by
 * Show. Every show starts with the reward flag cleared; the SDK's reward notice sets it on the
 * main thread, and OnClosed reads it directly. Each ending drops the ad and schedules the next
 * load.
 */
#include "monetization/networks/admob/AdmobRewardedInterstitial.h"

#include "monetization/ads/NetworkText.h"
#include "sdk/admob/RewardedInterstitialAd.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

void AdmobRewardedInterstitial::RequestAd(const sdk::admob::AdRequest& request) {
    sdk::admob::RewardedInterstitialAd::Load(
        _mobileStoreConfig.Admob_idRewardInterstitial, request,
        [this](std::shared_ptr<sdk::admob::RewardedInterstitialAd> ad, sdk::admob::AdErrorPtr error) {
            AdLoadCallback(std::move(ad), std::move(error));
        });
}

void AdmobRewardedInterstitial::Show(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(callback);
    _isPlayerEarnReward = false;
    HeldAd<sdk::admob::RewardedInterstitialAd>()->Show([this](sdk::admob::Reward reward) {
        // The flag changes only when this main-thread task runs, so it must run before OnClosed
        // for the reward to be reported.
        CallInMainThread([this, reward] { OnEarnedReward(reward); });
    });
}

void AdmobRewardedInterstitial::OnEarnedReward(const sdk::admob::Reward&) {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

// Reports false without looking at the reward flag, then uses the error delay, not the normal one.
void AdmobRewardedInterstitial::OnFailedToOpen(const std::string& message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    _isShowing = false;
    if (_onClose) _onClose(false);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobRewardedInterstitial::OnClosed() {
    ScriptLog(fmt::format("OnClosed: gain={0}", BoolText(_isPlayerEarnReward)));
    _isShowing = false;
    // Passes the flag as it stands now: true if OnEarnedReward has run since Show, otherwise
    // false.
    if (_onClose) _onClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
