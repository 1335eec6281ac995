#pragma once
// A swing: the object's local z rotation sways between two angles along a sine (a hanging lamp, a chain). Hang
// the picture under the object, so it swings about the object's point.
#include "engine/scene/Component.h"

class SwingBySin : public engine::Component {
public:
    float from = -5;            // degrees at one end of the swing; default -5
    float to = 5;               // degrees at the other end; default 5
    float time = 0.5f;          // swings (there and back) per second; default 0.5
    bool useUnscaledTime = true;  // real time, unaffected by the time scale; default true
    float a = 0;                // phase in radians, kept in [0, 2 pi); default 0

    void Update() override;
};
