/*
 * Moves a factor between 0 and 1 each frame and hands its eased value to the concrete tween's
 * Apply. Playing forward or in reverse keeps the current factor; only a reset moves it to an end
 * and restarts the delay.
 */
#include "engine/tween/Tweener.h"

#include "engine/scene/FieldReader.h"
#include "engine/scene/LoadContext.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

void ReadValue(const YAML::Node& n, Easing& out, LoadContext& ctx) {
    ReadNamed(n, out, ctx, "easing", {{"Linear", Easing::Linear}, {"EaseOut", Easing::EaseOut}});
}

void Tweener::ResetToBeginning() {
    factor = forward ? 0.0f : 1.0f;
    delayLeft = delay;
    Apply(Eased());
}

void Tweener::PlayForward() {
    forward = true;
    playing = true;
}

void Tweener::PlayReverse() {
    forward = false;
    playing = true;
}

void Tweener::OnCreated() { delayLeft = delay; }

void Tweener::OnEnable() {
    if (!playOnEnable) return;
    forward = true;
    ResetToBeginning();
    PlayForward();
}

void Tweener::Update() {
    if (!playing) return;
    float dt = useRealTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
    if (delayLeft > 0) {
        delayLeft -= dt;
        if (delayLeft > 0) return;
        // With 0.01 s of delay left and a 0.03 s frame, the tween moves by 0.02 s.
        dt = -delayLeft;  // the part of the frame after the delay ran out
        delayLeft = 0;
    }
    // A duration of zero or less finishes in one step.
    const float step = duration > 0 ? dt / duration : 1.0f;
    factor = std::clamp(factor + (forward ? step : -step), 0.0f, 1.0f);
    Apply(Eased());
    // Exact comparison works because clamp returns the bound itself.
    if (factor == (forward ? 1.0f : 0.0f)) playing = false;
}

float Tweener::Eased() const {
    switch (easing) {
        case Easing::Linear: return factor;
        case Easing::EaseOut: return 1 - (1 - factor) * (1 - factor);
    }
    return factor;
}

}  // namespace engine
