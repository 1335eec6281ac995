/*
 * Carries one rewarded ad from load to close and then asks for the next. LoadAd wires the SDK's
 * events to the Handle methods through CallInMainThread, so the show state is changed on the main
 * thread. ShowReward keeps the caller's callback, HandleRewarded only notes the reward, and
 * HandleOnClose reports the result.
 */
#include "monetization/networks/yandex/YandexReward.h"

#include "monetization/ads/NetworkText.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

YandexReward::~YandexReward() { DestroyAd(); }

void YandexReward::LoadAd() {
    _rewardedAd = std::make_unique<sdk::yandex::RewardedAd>(_mobileStoreConfig.Yandex_idReward);
    _rewardedAd->LoadAd(sdk::yandex::AdRequest::Builder().Build());
    _rewardedAd->OnRewardedAdLoaded.Add([this] { CallInMainThread([this] { HandleRewardedAdLoaded(); }); });
    _rewardedAd->OnRewardedAdFailedToLoad.Add([this](sdk::yandex::AdFailureEventArgs args) {
        // Captures args by value, since the handler runs after the SDK's event call may have
        // returned.
        CallInMainThread([this, args] { HandleRewardedAdFailedToLoad(args.Message); });
    });
    _rewardedAd->OnRewardedAdDismissed.Add([this] { CallInMainThread([this] { HandleRewardedAdDismissed(); }); });
    _rewardedAd->OnRewarded.Add([this](sdk::yandex::Reward) { CallInMainThread([this] { HandleRewarded(); }); });
    _rewardedAd->OnRewardedAdFailedToShow.Add([this](sdk::yandex::AdFailureEventArgs args) {
        CallInMainThread([this, args] { HandleRewardedAdFailedToShow(args.Message); });
    });
}

void YandexReward::ShowReward(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    // Clears the last show's result; otherwise a reward earned then would be reported for this
    // show too.
    _isPlayerEarnReward = false;
    _onClose = std::move(callback);
    // Set before the SDK call, so IsExecutingNow is already true while the ad opens.
    _isShowing = true;
    _rewardedAd->Show();
}

void YandexReward::DestroyAd() {
    // Makes repeated calls harmless: the destructor may find the ad already destroyed by
    // RequestNewAdAfter.
    if (!_rewardedAd) return;
    _rewardedAd->Destroy();
    _rewardedAd.reset();
}

void YandexReward::HandleRewardedAdLoaded() { ScriptLog("Loaded"); }

void YandexReward::HandleRewardedAdFailedToLoad(const std::string& message) {
    ScriptLog("OnFailedToLoad " + message);
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds));
}

void YandexReward::HandleRewarded() {
    ScriptLog("OnEarnReward");
    _isPlayerEarnReward = true;
}

void YandexReward::HandleRewardedAdFailedToShow(const std::string& message) {
    ScriptLog("OnFailedToShow " + message);
    _isShowing = false;
    // A show that failed reports false without consulting the earned flag.
    if (_onClose) _onClose(false);
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterErrorSeconds));
}

void YandexReward::HandleRewardedAdDismissed() { CloseAfterReward("Ad Dismissed: "); }

void YandexReward::HandleOnClose() {
    ScriptLog(fmt::format("HandleOnClose: gain={0}", BoolText(_isPlayerEarnReward)));
    // Cleared before the callback, so a caller that asks from inside it finds no ad executing.
    _isShowing = false;
    if (_onClose) _onClose(_isPlayerEarnReward);
    _onClose = nullptr;
    // A normal close waits by its own setting, separate from the delay after load and show errors.
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Yandex_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
