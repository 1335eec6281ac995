#pragma once
// Draws a picture at its object's transform, centred, at its natural size / Picture::PIXELS_PER_UNIT world units.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

namespace engine {

class SpriteRenderer : public Component {
public:
    std::shared_ptr<Picture> sprite;   // none: draws nothing
    Color color = Color::White();      // multiplies the picture; alpha 0..1
    int sortingOrder = 0;              // higher draws in front; ties: lower z in front, then later in the scene
    bool flipX = false;

    // World-space size of the drawn picture (before the transform's scale).
    Vector2 Size() const;
};

}  // namespace engine
