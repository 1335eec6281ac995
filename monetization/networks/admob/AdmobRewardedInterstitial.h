#pragma once
// Admob's rewarded interstitials: the close reports at once whether the reward came during the show (no late wait).
#include "monetization/networks/admob/AdmobFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobRewardedInterstitial : public AdmobFullScreenScript {
public:
    AdmobRewardedInterstitial()
        : AdmobFullScreenScript(AdsType::RewardedInterstitial, "Admob - RewardedInterstitial", true) {}

    // Shows the held ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void(bool)> callback);
    void OnEarnedReward(const sdk::admob::Reward& reward);
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;

protected:
    void RequestAd(const sdk::admob::AdRequest& request) override;

private:
    std::function<void(bool)> _onClose;  // the caller's close callback of the current show
    bool _isPlayerEarnReward = false;     // the SDK reported the reward during this show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
