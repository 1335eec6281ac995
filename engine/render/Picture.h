#pragma once
// A picture asset (SVG or PNG under assets/), shared by every sprite and image that shows it.
#include "engine/scene/FieldReader.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Picture {
    std::string path;        // under assets/, with extension, e.g. "art/house/key.svg"
    float width = 0;         // natural size in pixels (SVG: the viewBox)
    float height = 0;
    // Pixels decoded from encoded bytes (24-bit RGB, rows top down), for pictures that come from no file of their
    // own; empty for pictures drawn from `path`.
    std::shared_ptr<const std::vector<std::uint8_t>> rgb;

    // Pixels per world unit of sprites: a picture's world size is its natural size divided by this.
    static constexpr float PIXELS_PER_UNIT = 144;

    // The shared picture for a path with or without extension; nullptr when no such file exists.
    static std::shared_ptr<Picture> Get(const std::string& path);
    // A picture of its own for a file under assets/ (with extension), sized by the file as it is now; width 0 when
    // it has no size.
    static std::shared_ptr<Picture> OfFile(const std::string& path);
    // The most pixels a side of a decoded picture may have: a bigger one (a 12000 x 12000 icon of 400 KB would
    // take close to a gigabyte to decode) is refused from its header, before any pixel is unpacked.
    static constexpr int MAX_DECODED_SIDE = 4096;

    // The width and height a PNG or JPEG header states; false for bytes that are neither or state no size.
    static bool EncodedSize(std::span<const std::uint8_t> bytes, int& width, int& height);
    // A new picture decoded from PNG or JPEG bytes, sized by what they hold; nullptr when they hold no picture or
    // one larger than MAX_DECODED_SIDE a side (*why, when given, then says which). `name` labels it in messages;
    // every decode is a picture of its own. Safe to call on any thread.
    static std::shared_ptr<Picture> Decode(std::span<const std::uint8_t> bytes, const std::string& name,
                                           std::string* why = nullptr);
};

template <>
struct AssetLoader<Picture> {
    static std::shared_ptr<Picture> Load(const std::string& path, LoadContext& ctx, const YAML::Node& at);
};

}  // namespace engine
