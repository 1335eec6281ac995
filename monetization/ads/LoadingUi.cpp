/*
 * Runs a loading bar as a sequence that advances once a frame. StartLoadingAnim shows the object,
 * stops the earlier run and starts Progress, which owns the continuation and calls it when the
 * counted time reaches the wait.
 */
#include "monetization/ads/LoadingUi.h"

#include "engine/log/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"

#include <algorithm>

HH_COMPONENT(LoadingUi, engine::Field("progress", &LoadingUi::progress));

bool LoadingUi::StartLoadingAnim(std::function<void()> onLoadingEnd, float waitTime) {
    Object().SetActive(true);
    // Written as a negation so that NaN is refused along with zero and negative waits.
    if (!(waitTime > 0)) {
        engine::Log::Error("Wait time should be a positive number! waitTime={}", waitTime);
        return false;
    }
    // A new start replaces a progress still running, so one bar never answers two continuations.
    progressSequence.Stop();
    progressSequence = StartSequence(Progress(std::move(onLoadingEnd), waitTime));
    return true;
}

void LoadingUi::ResetToDefaults() { Unpause(this); }

engine::Sequence LoadingUi::Progress(std::function<void()> onLoadingEnd, float waitTime) {
    float elapsed = 0;
    if (progress) progress->fillAmount = 0;
    while (true) {
        if (elapsed >= waitTime) {
            if (onLoadingEnd) onLoadingEnd();
            co_return;
        }
        if (!Paused()) {
            if (progress) progress->fillAmount = elapsed / waitTime;
            // With a wait of 1, a frame of 0.6 s adds only 0.25, so at least four unpaused frames
            // pass before the end.
            elapsed += std::clamp(engine::Time::UnscaledDeltaTime(), 0.0f, MAX_STEP);
        }
        co_await engine::NextFrame();
    }
}
