/*
 * Turns frame time into a wrapped phase and maps its sine to a local scale, written afresh each
 * frame.
 */
#include "game/threats/PulseBySin.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>

HH_COMPONENT(PulseBySin, engine::Field("start", &PulseBySin::start), engine::Field("target", &PulseBySin::target),
             engine::Field("time", &PulseBySin::time), engine::Field("useUnscaledTime", &PulseBySin::useUnscaledTime),
             engine::Field("a", &PulseBySin::a));

void PulseBySin::Update() {
    const float d = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    a += d * time * TWO_PI;
    a = std::fmod(a, TWO_PI);
    if (a < 0) a += TWO_PI;
    // Phase 0 gives 0.5, halfway between the scales. At one pulse per second the crest follows at
    // 0.25 s and the trough at 0.75 s.
    const float k = std::clamp((std::sin(a) + 1) / 2, 0.0f, 1.0f);
    GetTransform().localScale = start + (target - start) * k;
}
