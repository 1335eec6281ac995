#pragma once
// Screenshots as PNG files, fast: opaque pixels stored as RGB, each row filtered by its left neighbour and deflated
// at zlib's fastest level. Lossless like any PNG, so a picture reads back with exactly the pixels drawn.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class PngWriter {
public:
    // A PNG file's bytes from ARGB8888 rows (`pitchBytes` apart); alpha is dropped, the screen being opaque.
    static std::vector<unsigned char> Encode(const uint32_t* argb, int width, int height, int pitchBytes);
    // Encodes and writes the file; false with the reason in `error`.
    static bool Write(const std::string& path, const uint32_t* argb, int width, int height, int pitchBytes,
                      std::string& error);
};

}  // namespace engine
