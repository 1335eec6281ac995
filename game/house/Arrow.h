#pragma once
// One hand of the clock: a tap turns it 10 degrees clockwise; it counts while its trigger holds the mark
// that shares its name.
#include "engine/scene/Component.h"

class Clock;

class Arrow : public engine::Component {
public:
    Clock* clock = nullptr;             // the clock close-up; default none
    engine::SceneObject* go = nullptr;  // the last object whose collider entered the hand's trigger; none at start

    static constexpr float TAP_TURN = -10;  // degrees per tap (negative: clockwise)

    void OnTap() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};
