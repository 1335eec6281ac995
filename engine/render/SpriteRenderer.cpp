/*
 * Registers the sprite component's scene fields and derives its world size from the picture.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

HH_COMPONENT(SpriteRenderer, Field("sprite", &SpriteRenderer::sprite), Field("color", &SpriteRenderer::color),
             Field("sortingOrder", &SpriteRenderer::sortingOrder), Field("flipX", &SpriteRenderer::flipX));

Vector2 SpriteRenderer::Size() const {
    if (!sprite) return {};
    // A picture 288 by 144 pixels measures 2 by 1 units.
    return {sprite->width / Picture::PIXELS_PER_UNIT, sprite->height / Picture::PIXELS_PER_UNIT};
}

}  // namespace engine
