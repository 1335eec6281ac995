#pragma once
// Yandex rewarded ads: the dismissal reports whether the reward was earned; a reward reported up to 0.25 s of real
// time after the dismissal still counts.
#include "monetization/networks/yandex/YandexFullScreenScript.h"
#include "sdk/yandex/YandexFullScreenAd.h"

#include <functional>
#include <memory>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexReward : public YandexFullScreenScript {
public:
    static constexpr float REWARD_WAIT_SECONDS = 0.25f;  // real seconds a late reward is waited for after the close

    YandexReward() : YandexFullScreenScript(AdsType::Reward, "Yandex - Reward") {}
    ~YandexReward() override;

    void LoadAd() override;
    bool IsReadyToShow() override { return _rewardedAd && _rewardedAd->IsLoaded(); }
    // Shows the loaded ad; without one nothing happens and the callback is not invoked.
    void ShowReward(std::function<void(bool)> callback);
    void DestroyAd() override;
    void HandleOnClose();

    // The SDK's events, on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdDismissed();
    void HandleRewarded();
    void HandleRewardedAdFailedToShow(const std::string& message);

private:
    engine::Sequence WaitEarnReward(float limit, std::function<void()> onEnd);

    std::unique_ptr<sdk::yandex::RewardedAd> _rewardedAd;   // the current ad object
    bool _isPlayerEarnReward = false;                        // the SDK reported the reward during this show
    std::function<void(bool)> _onClose;                      // the caller's close callback of the current show
    std::optional<engine::SequenceHandle> _waitEarnReward;   // the reward wait after a dismissal without reward
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
