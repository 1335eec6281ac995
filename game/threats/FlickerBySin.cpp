#include "game/threats/FlickerBySin.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/threats/PulseBySin.h"

#include <algorithm>
#include <cmath>

HH_COMPONENT(FlickerBySin, engine::Field("min", &FlickerBySin::min), engine::Field("max", &FlickerBySin::max),
             engine::Field("time", &FlickerBySin::time), engine::Field("useUnscaledTime", &FlickerBySin::useUnscaledTime),
             engine::Field("a", &FlickerBySin::a));

void FlickerBySin::Update() {
    const float d = useUnscaledTime ? engine::Time::UnscaledDeltaTime() : engine::Time::DeltaTime();
    // Kept over a whole number of every sine's turns (1, 2.7 and 5.3 turns of the base make 10, 27 and 53 in ten
    // base turns), so the wrap never jumps.
    constexpr float PERIOD = 10 * PulseBySin::TWO_PI;
    a = std::fmod(a + d * time * PulseBySin::TWO_PI, PERIOD);
    if (a < 0) a += PERIOD;
    const float w = 0.5f * std::sin(a) + 0.3f * std::sin(2.7f * a + 1.3f) + 0.2f * std::sin(5.3f * a + 2.1f);
    const float k = std::clamp((w + 1) / 2, 0.0f, 1.0f);
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) sprite->color.a = min + (max - min) * k;
}
