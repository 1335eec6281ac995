/*
 * Advances a phase by the frame's time and sets the rotation anew from its sine, so rounding in
 * the angle does not build up from frame to frame.
 */
#include "game/threats/SwingBySin.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "game/threats/PulseBySin.h"

#include <cmath>

HH_COMPONENT(SwingBySin, engine::Field("from", &SwingBySin::from), engine::Field("to", &SwingBySin::to),
             engine::Field("time", &SwingBySin::time), engine::Field("useUnscaledTime", &SwingBySin::useUnscaledTime),
             engine::Field("a", &SwingBySin::a));

void SwingBySin::Update() {
    const float d = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    a = std::fmod(a + d * time * PulseBySin::TWO_PI, PulseBySin::TWO_PI);
    // fmod keeps the sign of its first argument, so a negative time can leave the phase below
    // zero.
    if (a < 0) a += PulseBySin::TWO_PI;
    // Maps the sine from [-1, 1] to [0, 1]: phase 0 gives 0.5, the middle of the swing.
    const float k = (std::sin(a) + 1) / 2;
    GetTransform().SetLocalRotation(from + (to - from) * k);
}
