#pragma once
// A drift: the object floats between two local positions along a sine (dust in a light, steam, a breathing
// grille), and as far as `sway` across that line a quarter turn behind, so its path is a loop rather than a line.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class DriftBySin : public engine::Component {
public:
    engine::Vector3 start;         // local position at one end; default the origin
    engine::Vector3 target;        // local position at the other end; default the origin
    float sway = 0;                // world units it strays across the start-target line; default 0
    float time = 0.2f;             // drifts (there and back) per second; default 0.2
    bool useUnscaledTime = true;   // real time, unaffected by the time scale; default true
    float a = 0;                   // phase in radians, kept in [0, 2 pi); default 0

    void Update() override;
};
