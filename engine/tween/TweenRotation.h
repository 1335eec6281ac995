#pragma once
// Turns its object about the screen axis between two angles.
#include "engine/tween/Tweener.h"

namespace engine {

class TweenRotation : public Tweener {
public:
    float from = 0;  // degrees, local z rotation (positive turns counter-clockwise); default 0
    float to = 0;    // degrees; may lie beyond 360 for more than one turn; default 0

protected:
    void Apply(float eased) override;
};

}  // namespace engine
