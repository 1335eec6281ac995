#pragma once
// Grows or shrinks its object between two local scales.
#include "engine/tween/Tweener.h"

namespace engine {

class TweenScale : public Tweener {
public:
    Vector3 from = Vector3::One();  // factors; default (1, 1, 1)
    Vector3 to = Vector3::One();    // factors; default (1, 1, 1)

protected:
    void Apply(float eased) override;
};

}  // namespace engine
