#pragma once
// The pump of the gauge close-up: each tap pushes the needle 5 degrees clockwise.
#include "engine/scene/Component.h"

class TahoButton : public engine::Component {
public:
    engine::SceneObject* arrowTransform = nullptr;  // the gauge needle; default none

    static constexpr float PUMP_TURN = -5;  // degrees per tap (negative: clockwise)

    void OnTap() override;
};
