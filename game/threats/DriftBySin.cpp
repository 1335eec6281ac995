/*
 * Carries an object round a loop about the start-target line, overwriting its local position every
 * frame from one wrapped phase.
 */
#include "game/threats/DriftBySin.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/threats/PulseBySin.h"

#include <cmath>

HH_COMPONENT(DriftBySin, engine::Field("start", &DriftBySin::start), engine::Field("target", &DriftBySin::target),
             engine::Field("sway", &DriftBySin::sway), engine::Field("time", &DriftBySin::time),
             engine::Field("useUnscaledTime", &DriftBySin::useUnscaledTime), engine::Field("a", &DriftBySin::a));

void DriftBySin::Update() {
    const float d = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    a = std::fmod(a + d * time * PulseBySin::TWO_PI, PulseBySin::TWO_PI);
    // fmod keeps the sign, so a negative time would leave the phase below zero.
    if (a < 0) a += PulseBySin::TWO_PI;
    const float k = (std::sin(a) + 1) / 2;
    engine::Vector3 p = start + (target - start) * k;
    // Across the start-target line, a quarter turn behind: the object goes one way and comes back by another.
    const engine::Vector3 along = target - start;
    const float len = std::sqrt(along.x * along.x + along.y * along.y);
    // At phase 0, start (0, 0), target (2, 0) and sway 0.5 give (1, 0.5). The cosine is 0 at both
    // ends, so the sway vanishes there. Ends equal in x and y give no direction to divide by.
    if (len > 0) {
        p.x += -along.y / len * sway * std::cos(a);
        p.y += along.x / len * sway * std::cos(a);
    }
    GetTransform().localPosition = p;
}
