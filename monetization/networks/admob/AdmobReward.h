#pragma once
// Admob's rewarded ads: the close reports whether the reward was earned; a reward the SDK reports up to 0.25 s of
// real time after the close still counts.
#include "monetization/networks/RewardedScript.h"
#include "monetization/networks/admob/AdmobFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobReward : public RewardedScript<AdmobFullScreenScript> {
public:
    AdmobReward() : RewardedScript(AdsType::Reward, "Admob - Reward", false) {}

    // Shows the held ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void(bool)> callback);
    void OnEarnedReward(const sdk::admob::Reward& reward);
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;
    void HandleOnClose() override;

protected:
    void RequestAd(const sdk::admob::AdRequest& request) override;

private:
    std::function<void(bool)> _onClose;  // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
