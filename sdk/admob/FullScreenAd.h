#pragma once
// What Admob's four full-screen ad kinds share: can-show, show (once), destroy and the three full-screen events,
// raised on the SDK's worker thread.
#include "sdk/admob/AdError.h"
#include "sdk/core/SdkEvent.h"
#include "sdk/overlay/FullScreenAdOverlay.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace sdk {
class SdkCore;
}

namespace sdk::admob {

struct Reward {
    std::string Type = "coins";
    double Amount = 1;
};

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;

    SdkEvent<> OnAdFullScreenContentOpened;
    SdkEvent<AdErrorPtr> OnAdFullScreenContentFailed;
    SdkEvent<> OnAdFullScreenContentClosed;

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const { return !shown && !destroyed; }
    // No event of this ad is raised afterwards; an ad on screen leaves it.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }

public:
    FullScreenAd(std::weak_ptr<SdkCore> core, std::string format, FormatKnobs knobs)
        : core(std::move(core)), format(std::move(format)), knobs(knobs) {}

protected:
    // Main thread; `onReward` (worker thread) only for the rewarded kinds.
    void ShowAd(std::function<void(Reward)> onReward);

private:
    std::weak_ptr<SdkCore> core;
    const std::string format;
    const FormatKnobs knobs;
    std::atomic<bool> shown{false};
    std::atomic<bool> destroyed{false};
    std::shared_ptr<overlay::FullScreenAdOverlay*> overlay;  // main thread
};

// Loads of every kind go through here (main thread): after the sandbox's latency, the ad, or none and a load error
// (one seeded draw at the call decides the fill).
void AnswerLoad(const std::string& adUnitId, const char* formatKey,
                std::function<std::shared_ptr<FullScreenAd>(std::weak_ptr<SdkCore>, const FormatKnobs&)> make,
                std::function<void(std::shared_ptr<FullScreenAd>, AdErrorPtr)> onLoaded);

}  // namespace sdk::admob
