/*
 * Fills one image entry from a scene map: keys may come in any order, an absent key leaves its
 * field as it was, and an unknown key or a non-map node is reported through ctx.Fail.
 */
#include "monetization/crosspromo/GraphicsImageType.h"

#include "engine/scene/FieldReader.h"

void ReadValue(const YAML::Node& n, GraphicsImageType& out, engine::LoadContext& ctx) {
    if (!n.IsMap()) ctx.Fail(n, "expected {image: PATH, graphicsType: Splash|Banner|Icon}");
    for (const auto& kv : n) {
        const std::string key = kv.first.as<std::string>();
        if (key == "image") engine::ReadValue(kv.second, out._image, ctx);
        else if (key == "graphicsType") ReadValue(kv.second, out._graphicsType, ctx);
        else ctx.Fail(kv.first, "unknown field \"" + key + "\" of a graphics image (image, graphicsType)");
    }
}
