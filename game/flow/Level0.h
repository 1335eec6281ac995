#pragma once
// The intro scene's timer: the house follows after a fixed time whether or not the comic was read to its end.
#include "engine/scene/Component.h"

class Level0 : public engine::Component {
public:
    int secondFromNextScene = 0;  // whole seconds of game time before "Level1" loads; default 0

    void Start() override;
};
