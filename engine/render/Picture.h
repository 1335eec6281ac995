#pragma once
// A picture asset (SVG or PNG under assets/), shared by every sprite and image that shows it.
#include "engine/scene/FieldReader.h"

#include <memory>
#include <string>

namespace engine {

struct Picture {
    std::string path;        // under assets/, with extension, e.g. "art/house/key.svg"
    float width = 0;         // natural size in pixels (SVG: the viewBox)
    float height = 0;

    // Pixels per world unit of sprites: a picture's world size is its natural size divided by this.
    static constexpr float PIXELS_PER_UNIT = 144;

    // The shared picture for a path with or without extension; nullptr when no such file exists.
    static std::shared_ptr<Picture> Get(const std::string& path);
};

template <>
struct AssetLoader<Picture> {
    static std::shared_ptr<Picture> Load(const std::string& path, LoadContext& ctx, const YAML::Node& at);
};

}  // namespace engine
