/*
 * Answers Admob loads and runs the single show of a loaded full-screen ad. AnswerLoad settles the
 * result at the call and posts it for later; ShowAd connects the overlay's events to the ad's own.
 * The destroyed flag is atomic because the event callbacks read it on the worker thread.
 */
#include "sdk/admob/FullScreenAd.h"

#include "engine/log/Log.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/core/FullScreenShow.h"

namespace sdk::admob {

void FullScreenAd::Destroy() {
    // Set before the overlay is removed, so an event caused by the removal finds the ad dead and
    // is dropped.
    destroyed = true;
    if (overlay && *overlay) (*overlay)->Remove();
}

void FullScreenAd::ShowAd(std::function<void(Reward)> onReward) {
    auto c = core.lock();
    // The exchange lets only the first call through; a repeated show does nothing and raises no
    // event.
    if (!c || shown.exchange(true) || destroyed) return;
    // The callbacks hold the ad weakly, so a show does not keep an ad alive that its owner has
    // released.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    auto alive = [self]() -> std::shared_ptr<FullScreenAd> {
        auto ad = self.lock();
        return ad && !ad->destroyed ? ad : nullptr;
    };
    FullScreenEvents events;
    events.opened = [alive] {
        if (auto ad = alive()) ad->OnAdFullScreenContentOpened.Invoke();
    };
    events.failedToShow = [alive](std::string message) {
        if (auto ad = alive())
            ad->OnAdFullScreenContentFailed.Invoke(std::make_shared<AdError>(ERROR_CODE_INTERNAL, std::move(message)));
    };
    if (onReward) events.rewarded = [alive, onReward] {
        if (alive()) onReward(Reward{});
    };
    events.closed = [alive](bool) {
        if (auto ad = alive()) ad->OnAdFullScreenContentClosed.Invoke();
    };
    overlay = ShowFullScreen(c, format, knobs, std::move(events));
}

void AnswerLoad(const std::string& adUnitId, const char* formatKey,
                std::function<std::shared_ptr<FullScreenAd>(std::weak_ptr<SdkCore>, const FormatKnobs&)> make,
                std::function<void(std::shared_ptr<FullScreenAd>, AdErrorPtr)> onLoaded) {
    AdmobSdk* sdk = AdmobSdk::Current();
    if (!sdk) {
        engine::Log::Error("Admob SDK is not running: a load of {} is ignored", formatKey);
        return;
    }
    const auto& core = sdk->Core();
    const FormatKnobs& knobs = core->Knobs().Format(formatKey);
    // The fill is drawn before the id is checked, so a load with an empty id uses up its draw too;
    // its error then takes precedence over no fill.
    const bool filled = core->Chance(knobs.fillRate);
    const double latency = core->LoadLatency(knobs);
    std::shared_ptr<FullScreenAd> ad;
    AdErrorPtr error;
    if (adUnitId.empty()) error = std::make_shared<AdError>(ERROR_CODE_INVALID_REQUEST, "Invalid ad unit id");
    else if (!filled) error = std::make_shared<AdError>(ERROR_CODE_NO_FILL, "No fill (sandbox)");
    else ad = make(core, knobs);
    // The completion gets either the ad or the error, and the job holds the ad until then.
    core->Post(latency, [ad, error, onLoaded = std::move(onLoaded)] {
        if (onLoaded) onLoaded(ad, error);
    });
}

}  // namespace sdk::admob
