#pragma once
// Admob's rewarded ads: the close reports whether the reward was earned; a reward the SDK reports up to 0.25 s of
// real time after the close still counts.
#include "monetization/networks/admob/AdmobFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobReward : public AdmobFullScreenScript {
public:
    static constexpr float REWARD_WAIT_SECONDS = 0.25f;  // real seconds a late reward is waited for after the close

    AdmobReward() : AdmobFullScreenScript(AdsType::Reward, "Admob - Reward", false) {}
    ~AdmobReward() override;

    // Shows the held ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void(bool)> callback);
    void OnEarnedReward(const sdk::admob::Reward& reward);
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;
    void HandleOnClose();

protected:
    void RequestAd(const sdk::admob::AdRequest& request) override;

private:
    engine::Sequence WaitEarnReward(float limit, std::function<void()> onEnd);

    std::function<void(bool)> _onClose;                     // the caller's close callback of the current show
    bool _isPlayerEarnReward = false;                        // the SDK reported the reward during this show
    std::optional<engine::SequenceHandle> _waitEarnReward;   // the reward wait after a close without reward
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
