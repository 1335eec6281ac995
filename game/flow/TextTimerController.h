#pragma once
// The one timer all room captions of a scene share (on the object "Effector"): it counts how long the current
// caption has been on screen and hides the caption text after three seconds.
#include "engine/scene/Component.h"

class TextTimerController : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 3;  // game time a caption stays on screen

    float textTimer = 0;                       // seconds of game time the current caption has shown; default 0
    bool timerActiveFlag = false;              // a caption is showing; default false
    engine::SceneObject* textUI = nullptr;     // the caption text object it hides

    void Update() override;
};
