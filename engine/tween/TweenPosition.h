#pragma once
// Slides its object between two places: a UI element's anchored position, else the local position.
#include "engine/tween/Tweener.h"

namespace engine {

class TweenPosition : public Tweener {
public:
    Vector3 from;  // canvas units on a UI element (x, y), else world units relative to the parent; default (0, 0, 0)
    Vector3 to;    // likewise; default (0, 0, 0)

protected:
    void Apply(float eased) override;
};

}  // namespace engine
