#pragma once
// A failing light: the sprite burns at `on` alpha, humming a little, and now and then stutters: a handful of quick
// drops towards `off` within `stutterSeconds`, then steady again for `minSeconds`..`maxSeconds` (real time, as the
// other small lights). The stutters' moments and shapes come from the component's own generator, seeded from the
// loop's seeded random source and the object's name when it starts, so a headless run repeats exactly and the
// puzzles' draws from that source stay where they were.
#include "engine/scene/Component.h"

#include <random>

class LightStutter : public engine::Component {
public:
    float on = 0.9f;               // alpha while the light burns; default 0.9
    float off = 0.1f;              // alpha at the bottom of a drop; default 0.1
    float hum = 0.06f;             // alpha the steady light wavers by; default 0.06
    float stutterSeconds = 0.45f;  // seconds a stutter lasts; default 0.45
    float minSeconds = 4;          // shortest steady stretch between stutters, seconds; default 4
    float maxSeconds = 11;         // longest steady stretch, seconds; default 11

    // Is the light stuttering now?
    bool Stuttering() const { return stutterLeft > 0; }

    void Start() override;
    void Update() override;

private:
    float Uniform(float low, float high);

    std::mt19937 random;
    float steadyLeft = 0;   // seconds until the next stutter
    float stutterLeft = 0;  // seconds left of the current stutter
    float dropLeft = 0;     // seconds left of the current drop within a stutter
    float clock = 0;        // seconds since start, for the hum
};
