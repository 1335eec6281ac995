/*
 * Decides a load's outcome at the call, posts the answer to the SDK core and later opens the ad
 * through ShowFullScreen. The flags in Inner order the steps: a show needs a finished load and
 * happens once, and Destroy ends both. Callbacks hold Inner weakly and check its destroyed flag,
 * so late ones raise nothing.
 */
#include "sdk/yandex/YandexFullScreenAd.h"

#include "engine/log/Log.h"
#include "sdk/core/FullScreenShow.h"

namespace sdk::yandex {

YandexFullScreenAd::YandexFullScreenAd(std::string blockId_, std::string formatKey_, std::string format_)
    : blockId(std::move(blockId_)), formatKey(std::move(formatKey_)), format(std::move(format_)) {
    if (YandexSdk* sdk = YandexSdk::Current()) core = sdk->Core();
    else engine::Log::Error("Yandex SDK is not running: the {} loads nothing", format);
}

YandexFullScreenAd::~YandexFullScreenAd() { Destroy(); }

void YandexFullScreenAd::LoadAd(const AdRequest&) {
    auto c = core.lock();
    if (!c || inner->destroyed) return;
    const FormatKnobs& knobs = c->Knobs().Format(formatKey);
    // Drawn here rather than in the posted task, so draws follow the order of the LoadAd calls; an
    // empty block id uses one up too.
    const bool filled = c->Chance(knobs.fillRate);
    const bool known = !blockId.empty();
    std::weak_ptr<Inner> weak = inner;
    c->Post(c->LoadLatency(knobs), [weak, filled, known] {
        auto in = weak.lock();
        if (!in || in->destroyed) return;
        if (!known) in->failedToLoad.Invoke({"Invalid block id"});
        else if (!filled) in->failedToLoad.Invoke({"No fill (sandbox)"});
        else {
            in->loaded = true;
            in->loadedEvent.Invoke();
        }
    });
}

void YandexFullScreenAd::Show() {
    auto c = core.lock();
    if (!c || !IsLoaded()) return;
    // Set before the overlay opens, so a second Show returns early; a show that fails still uses
    // up the load.
    inner->shown = true;
    std::weak_ptr<Inner> weak = inner;
    auto alive = [weak]() -> std::shared_ptr<Inner> {
        auto in = weak.lock();
        return in && !in->destroyed ? in : nullptr;
    };
    FullScreenEvents events;
    events.opened = [] {};
    events.failedToShow = [alive](std::string message) {
        if (auto in = alive()) in->failedToShow.Invoke({std::move(message)});
    };
    if (formatKey == "reward") events.rewarded = [alive] {
        if (auto in = alive()) in->rewarded.Invoke(Reward{});
    };
    events.closed = [alive](bool) {
        if (auto in = alive()) in->dismissed.Invoke();
    };
    overlay = ShowFullScreen(c, format, c->Knobs().Format(formatKey), std::move(events));
}

void YandexFullScreenAd::Destroy() {
    // The flag goes first, so a callback that runs during or after the removal finds the ad
    // destroyed.
    inner->destroyed = true;
    if (overlay && *overlay) (*overlay)->Remove();
    overlay.reset();
}

}  // namespace sdk::yandex
