#pragma once
// The gauge needle: it creeps back towards rest (360 = 0) every frame; reaching the mark opens the door for good.
#include "engine/scene/Component.h"

class TahoArrow : public engine::Component {
public:
    engine::SceneObject* door = nullptr;    // the door the gauge opens; default none
    engine::SceneObject* camera = nullptr;  // the gauge close-up, hidden when the mark is reached; default none

    static constexpr float CREEP = 0.25f;   // degrees per frame back towards rest

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
