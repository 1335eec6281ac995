#pragma once
// Scales a world sprite so that it spans the whole width of the view, keeping its aspect.
#include "engine/scene/Component.h"

namespace WebGL {

class WorldSpriteFullScreen : public engine::Component {
public:
    engine::Vector2 _spriteSize;   // the sprite's size in pixels; set in the scene
    float _cameraSize = 6.5f;      // world units: the orthographic size (half view height) fitted to; default 6.5
    float _pixelsPerUnit = 100;    // the sprite's pixels per world unit; default 100

    void OnCreated() override;
    void Update() override;
    // The scale factor for a screen of ratio width / height.
    float ScaleFor(float screenRatio) const;

private:
    float _screenRatio = 0;
    engine::Transform* _transform = nullptr;
    engine::Vector3 _scale{1, 1, 1};
};

}  // namespace WebGL
