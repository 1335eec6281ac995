#pragma once
// Screenshots as PNG files, fast: opaque pixels stored as RGB, each row filtered by its left neighbour and deflated
// at zlib's fastest level, bands of rows on a few threads at once. Lossless like any PNG, so a picture reads back
// with exactly the pixels drawn.
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
public:
    // Writes ARGB8888 rows (`pitchBytes` apart) as a PNG file; alpha is dropped, the screen being opaque. False
    // with the reason in `error`.
    static bool Write(const std::string& path, const uint32_t* argb, int width, int height, int pitchBytes,
                      std::string& error);
};

}  // namespace engine
