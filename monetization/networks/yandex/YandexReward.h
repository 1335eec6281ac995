#pragma once
// Yandex rewarded ads: the dismissal reports whether the reward was earned; a reward reported up to 0.25 s of real
// time after the dismissal still counts.
#include "monetization/networks/RewardedScript.h"
#include "monetization/networks/yandex/YandexFullScreenScript.h"
#include "sdk/yandex/YandexFullScreenAd.h"

#include <functional>
#include <memory>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexReward : public RewardedScript<YandexFullScreenScript> {
public:
    YandexReward() : RewardedScript(AdsType::Reward, "Yandex - Reward") {}
    ~YandexReward() override;

    void LoadAd() override;
    bool IsReadyToShow() override { return _rewardedAd && _rewardedAd->IsLoaded(); }
    // Shows the loaded ad; without one nothing happens and the callback is not invoked.
    void ShowReward(std::function<void(bool)> callback);
    void DestroyAd() override;
    void HandleOnClose() override;

    // The SDK's events, on the main thread.
    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdDismissed();
    void HandleRewarded();
    void HandleRewardedAdFailedToShow(const std::string& message);

private:
    std::unique_ptr<sdk::yandex::RewardedAd> _rewardedAd;  // the current ad object
    std::function<void(bool)> _onClose;                    // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
