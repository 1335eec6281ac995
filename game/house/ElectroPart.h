#pragma once
// One tile of the circuit: drawn at a random quarter turn on the first frame, turned 90 degrees clockwise per tap;
// it counts at the circuit while it stands at its right angle.
#include "engine/scene/Component.h"

class ElectroManager;

class ElectroPart : public engine::Component {
public:
    ElectroManager* manager = nullptr;  // the circuit; default none
    int goodStay = 0;                   // right angle in degrees: 0, 90, 180 or 270; default 0
    bool partFixed = false;             // never turns and never counts; default false
    bool correctPosition = false;       // counted as right at the circuit
    float r = 0;                        // start angle in degrees, drawn on the first frame; default 0

    static constexpr float TAP_TURN = -90;  // degrees per tap (negative: clockwise)

    void Start() override;
    void OnTap() override;

private:
    bool AtRightAngle() const;
};
