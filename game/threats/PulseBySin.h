#pragma once
// A breathing pulse: the object's local scale swings between two extremes along a sine.
#include "engine/scene/Component.h"

class PulseBySin : public engine::Component {
public:
    static constexpr float TWO_PI = 6.2831855f;

    engine::Vector3 start = engine::Vector3::One();   // local scale at the trough; default (1, 1, 1)
    engine::Vector3 target = engine::Vector3::One();  // local scale at the crest; default (1, 1, 1)
    float time = 1;                                   // pulses per second; default 1
    bool useUnscaledTime = true;                      // real time, unaffected by the time scale; default true
    float a = 0;                                      // phase in radians, kept in [0, 2 pi); default 0

    void Update() override;
};
