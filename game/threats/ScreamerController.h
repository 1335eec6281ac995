#pragma once
// The jump scare: a full-screen face with its scream, shown once per progress for a few seconds.
#include "engine/scene/Component.h"

class ScreamerController : public engine::Component {
public:
    static constexpr float SHOW_SECONDS = 3.87f;  // game time the scare stays on screen

    engine::SceneObject* screamer = nullptr;  // the scare picture with its sound

    void OpenScreemer();
    void CloseScream();
};
