#pragma once
// The end scene: speaks the stored language, wipes the whole progress and returns to the menu after a fixed time.
#include "engine/scene/Component.h"

class LevelLast : public engine::Component {
public:
    int secondFromNextScene = 0;  // whole seconds of game time before "Menu" loads; default 0

    void Start() override;
};
