#pragma once
// Hides the four loose stones at load when "Stones" is 1.
#include "engine/scene/Component.h"

class SaveObjectController : public engine::Component {
public:
    engine::SceneObject* stone1 = nullptr;  // loose stone; default none
    engine::SceneObject* stone2 = nullptr;  // loose stone; default none
    engine::SceneObject* stone3 = nullptr;  // loose stone; default none
    engine::SceneObject* stone4 = nullptr;  // loose stone; default none

    void Start() override;
};
