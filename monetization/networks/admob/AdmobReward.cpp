/*
 * Loads one rewarded ad, shows it and tells the caller whether the player earned the reward. The
 * flag `_isPlayerEarnReward` ties the steps together: Show clears it, OnEarnedReward sets it and
 * HandleOnClose passes it on. Both endings, failed or normal, schedule the next load, each with
 * its own delay.
 */
#include "monetization/networks/admob/AdmobReward.h"

#include "monetization/ads/NetworkText.h"
#include "sdk/admob/RewardedAd.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

void AdmobReward::RequestAd(const sdk::admob::AdRequest& request) {
    sdk::admob::RewardedAd::Load(_mobileStoreConfig.Admob_idReward, request,
                                 [this](std::shared_ptr<sdk::admob::RewardedAd> ad, sdk::admob::AdErrorPtr error) {
                                     AdLoadCallback(std::move(ad), std::move(error));
                                 });
}

void AdmobReward::Show(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(callback);
    // Reset before the ad is shown, so a reward from an earlier show cannot count for this one.
    _isPlayerEarnReward = false;
    HeldAd<sdk::admob::RewardedAd>()->Show([this](sdk::admob::Reward reward) {
        CallInMainThread([this, reward] { OnEarnedReward(reward); });
    });
}

void AdmobReward::OnEarnedReward(const sdk::admob::Reward&) {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

// A show that never opened reports false whatever the flag holds, and the next load waits for the
// error delay.
void AdmobReward::OnFailedToOpen(const std::string& message) {
    ScriptLog("OnFailedToOpen: " + message);
    _isShowing = false;
    if (_onClose) _onClose(false);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobReward::OnClosed() { CloseAfterReward("OnClosed: "); }

void AdmobReward::HandleOnClose() {
    ScriptLog(fmt::format("HandleOnClose: gain={0}", BoolText(_isPlayerEarnReward)));
    _isShowing = false;
    // `_isShowing` is already false when the caller's callback runs.
    if (_onClose) _onClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
