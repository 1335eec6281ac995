#pragma once
// A flicker: the alpha of the object's sprite wavers between two values along three sines of unrelated rates, so
// a candle's glow or a failing bulb never repeats a visible beat.
#include "engine/scene/Component.h"

class FlickerBySin : public engine::Component {
public:
    float min = 0.6f;              // lowest alpha, 0..1; default 0.6
    float max = 1;                 // highest alpha, 0..1; default 1
    float time = 1;                // base flickers per second; default 1
    bool useUnscaledTime = true;   // real time, unaffected by the time scale; default true
    float a = 0;                   // phase of the base sine in radians; default 0

    void Update() override;
};
