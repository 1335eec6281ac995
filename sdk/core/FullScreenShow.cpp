/*
 * Plays one full-screen ad from its opening to its close. The sandbox's draws first settle what
 * will go wrong, then the overlay gets callbacks that turn its watched and close moments into jobs
 * on the SDK's worker. The events live in one shared object, because the jobs run after this call
 * has returned.
 */
#include "sdk/core/FullScreenShow.h"

#include "engine/log/Log.h"
#include "sdk/core/SdkCore.h"

namespace sdk {

std::shared_ptr<overlay::FullScreenAdOverlay*> ShowFullScreen(const std::shared_ptr<SdkCore>& core,
                                                              const std::string& format, const FormatKnobs& knobs,
                                                              FullScreenEvents events) {
    // Three draws for every show, in this order, whatever the knobs say, so later draws never shift.
    const bool fails = core->Chance(knobs.showFailureRate);
    const bool losesClose = core->Chance(knobs.lostCloseRate);
    const bool lateReward = core->Chance(knobs.lateRewardRate);
    auto shared = std::make_shared<FullScreenEvents>(std::move(events));
    // A supplied reward handler is what makes the show a rewarded one, so both reward paths below
    // can call it without checking it again.
    const bool rewarded = static_cast<bool>(shared->rewarded);
    std::weak_ptr<SdkCore> weak = core;
    // Holds the core weakly, so an overlay still on screen does not keep the SDK alive; once the
    // core is gone its events are dropped.
    auto post = [weak](double delay, std::function<void()> job) {
        if (auto c = weak.lock()) c->Post(delay, std::move(job));
    };
    auto failed = [&](const std::string& message) {
        engine::Log::Info("sandbox: {} {} fails to open", core->Name(), format);
        post(SdkCore::MIN_ANSWER_SECONDS, [shared, message] {
            if (shared->failedToShow) shared->failedToShow(message);
        });
        return std::make_shared<overlay::FullScreenAdOverlay*>(nullptr);
    };
    if (fails) return failed("The ad could not be shown (sandbox show failure)");

    overlay::FullScreenAdOverlay::Spec spec;
    spec.network = core->Name();
    spec.format = format;
    spec.duration = knobs.duration;
    spec.rewarded = rewarded;
    spec.onWatched = [post, shared, rewarded, lateReward] {
        if (rewarded && !lateReward) post(0, [shared] { shared->rewarded(); });
    };
    const double lateDelay = knobs.lateRewardDelay;
    const std::string label = core->Name() + " " + format;
    // A prompt reward was posted when the countdown ended, so only a late one is left to do here.
    // With a lateRewardDelay of 2 it comes 2 s after the close, and it comes even when the close
    // event itself is lost.
    spec.onClose = [post, shared, rewarded, lateReward, losesClose, lateDelay, label](bool watched) {
        if (losesClose) engine::Log::Info("sandbox: {} loses its close event", label);
        else post(0, [shared, watched] {
            if (shared->closed) shared->closed(watched);
        });
        if (rewarded && watched && lateReward) {
            engine::Log::Info("sandbox: {} reports its reward {} s after the close", label, lateDelay);
            post(lateDelay, [shared] { shared->rewarded(); });
        }
    };
    overlay::FullScreenAdOverlay* shown = overlay::FullScreenAdOverlay::Create(std::move(spec));
    if (!shown) return failed("No screen to show the ad on");
    post(SdkCore::MIN_ANSWER_SECONDS, [shared] {
        if (shared->opened) shared->opened();
    });
    return shown->Link();
}

}  // namespace sdk
