#pragma once
// What the rewarded scripts of the networks share: a network may report the reward just after the ad has closed,
// so a close without a reward waits up to REWARD_WAIT_SECONDS of real time for it before the show ends. `Script`
// is the network's full-screen script base; the network's script ends the show in HandleOnClose. Main thread only.
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"

#include <fmt/format.h>

#include <functional>
#include <optional>
#include <string>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

template <typename Script>
class RewardedScript : public Script {
public:
    static constexpr float REWARD_WAIT_SECONDS = 0.25f;  // real seconds a late reward is waited for after the close

    using Script::Script;
    ~RewardedScript() override {
        if (_waitEarnReward) this->StopSequence(*_waitEarnReward);
    }

    // Ends the show: hands the caller whether the reward was earned and prepares the next ad.
    virtual void HandleOnClose() = 0;

protected:
    // The ad has closed. `event` opens the log line ("OnClosed: "). The show ends at once when the reward came, else
    // once it comes or the wait runs out.
    void CloseAfterReward(const char* event) {
        this->ScriptLog(std::string(event) + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
        if (_isPlayerEarnReward) {
            HandleOnClose();
            return;
        }
        if (_waitEarnReward) this->StopSequence(*_waitEarnReward);
        _waitEarnReward = this->StartSequence(WaitEarnReward(REWARD_WAIT_SECONDS, [this] { HandleOnClose(); }));
    }

    bool _isPlayerEarnReward = false;  // the SDK reported the reward during this show

private:
    engine::Sequence WaitEarnReward(float limit, std::function<void()> onEnd) {
        const double start = engine::Clock::Current()->realtime;
        while (!_isPlayerEarnReward && engine::Clock::Current()->realtime - start < limit) co_await engine::NextFrame();
        this->ScriptLog(fmt::format("Spend time: {0}", engine::Clock::Current()->realtime - start));
        if (onEnd) onEnd();
        _waitEarnReward.reset();
    }

    std::optional<engine::SequenceHandle> _waitEarnReward;  // the reward wait after a close without reward
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
