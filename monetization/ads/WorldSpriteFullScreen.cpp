/*
 * Sets a sprite's scale every frame so that its width matches the view's width for the current
 * screen ratio. Both axes get the same factor, so the height follows from the sprite's aspect and
 * may fall short of the view or exceed it.
 */
#include "monetization/ads/WorldSpriteFullScreen.h"

#include "engine/render/Screen.h"
#include "engine/scene/ComponentRegistry.h"

namespace WebGL {

HH_COMPONENT(WorldSpriteFullScreen, engine::Field("_spriteSize", &WorldSpriteFullScreen::_spriteSize),
             engine::Field("_cameraSize", &WorldSpriteFullScreen::_cameraSize),
             engine::Field("_pixelsPerUnit", &WorldSpriteFullScreen::_pixelsPerUnit));

void WorldSpriteFullScreen::OnCreated() {
    _transform = &GetTransform();
    // Update writes the whole scale vector, so the scene's depth scale is saved here; the scene's
    // x and y scales are replaced.
    _scale.z = _transform->localScale.z;
}

float WorldSpriteFullScreen::ScaleFor(float screenRatio) const {
    // Without a sprite width there is nothing to divide by, so the scale stays 1. Otherwise ratio
    // 2, camera size 5, 100 pixels per unit and a 1000 pixel sprite give 2 * 2 * 5 * 100 / 1000 =
    // 2.
    if (_spriteSize.x <= 0) return 1;
    // The visible width in world units over the sprite's width in world units.
    return screenRatio * 2 * _cameraSize * _pixelsPerUnit / _spriteSize.x;
}

void WorldSpriteFullScreen::Update() {
    _screenRatio = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    const float k = ScaleFor(_screenRatio);
    _scale.x = k;
    _scale.y = k;
    _transform->localScale = _scale;
}

}  // namespace WebGL
