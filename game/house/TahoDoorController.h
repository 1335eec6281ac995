#pragma once
// Restores the door the gauge opened: shown, and the mechanism no longer opens the gauge close-up.
#include "engine/scene/Component.h"

class TahoDoorController : public engine::Component {
public:
    engine::SceneObject* doorObject = nullptr;  // the opened door; default none
    engine::SceneObject* tahoObject = nullptr;  // the mechanism whose circle collider opens the gauge; default none

    void Start() override;
};
