/*
 * Drives a sprite's alpha with two countdowns: steadyLeft runs down to a stutter, then stutterLeft
 * runs down to the next steady stretch. Update works out the alpha before it changes state, so a
 * stutter's first drop is drawn one frame after the stutter begins. Start seeds the generator that
 * every later draw through Uniform uses.
 */
#include "game/threats/LightStutter.h"

#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

HH_COMPONENT(LightStutter, engine::Field("on", &LightStutter::on), engine::Field("off", &LightStutter::off),
             engine::Field("hum", &LightStutter::hum), engine::Field("stutterSeconds", &LightStutter::stutterSeconds),
             engine::Field("minSeconds", &LightStutter::minSeconds),
             engine::Field("maxSeconds", &LightStutter::maxSeconds));

float LightStutter::Uniform(float low, float high) {
    // The distribution needs ordered bounds, so high is raised to low when it is smaller:
    // Uniform(5, 3) draws from 5 to 5.
    low = std::max(0.0f, low);
    return std::uniform_real_distribution<float>(low, std::max(low, high))(random);
}

void LightStutter::Start() {
    // A copy of the loop's source gives this run's seed without taking a number from it.
    std::mt19937_64 loop = engine::Random::Generator();
    random.seed(static_cast<unsigned>(loop() ^ std::hash<std::string>{}(Name())));
    steadyLeft = Uniform(minSeconds, maxSeconds);
}

void LightStutter::Update() {
    const float d = engine::Time::UnscaledDeltaTime();
    clock = std::fmod(clock + d, 1000.0f);
    // The product of the sines stays within -1..1, so alpha runs between on - hum and on, 0.84 to
    // 0.9 by default.
    float alpha = on - hum * 0.5f * (1 + std::sin(clock * 23.0f) * std::sin(clock * 7.3f));
    if (stutterLeft > 0) {
        stutterLeft -= d;
        dropLeft -= d;
        if (stutterLeft <= 0) {
            steadyLeft = Uniform(minSeconds, maxSeconds);
        } else {
            // Each drop lasts a few frames; between drops the light catches for a moment.
            if (dropLeft <= -0.05f) dropLeft = Uniform(0.03f, 0.09f);
            // With alpha 0.9 and off 0.1 this lands between 0.1 and 0.38, drawn anew each frame of
            // the drop.
            if (dropLeft > 0) alpha = off + (alpha - off) * Uniform(0, 0.35f);
        }
    } else {
        steadyLeft -= d;
        if (steadyLeft <= 0) {
            stutterLeft = std::max(0.05f, stutterSeconds);
            dropLeft = Uniform(0.03f, 0.09f);
        }
    }
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) sprite->color.a = std::clamp(alpha, 0.0f, 1.0f);
}
