#include "engine/backend/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace engine {
namespace {

void Put32(std::vector<unsigned char>& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void Chunk(std::vector<unsigned char>& out, const char type[4], const unsigned char* data, size_t size) {
    Put32(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    const uLong crc = crc32(0, out.data() + start, static_cast<uInt>(size + 4));
    Put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<unsigned char> PngWriter::Encode(const uint32_t* argb, int width, int height, int pitchBytes) {
    // Filtered rows: a filter byte (1 = Sub), then each byte minus the same byte of the pixel on its left.
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    std::vector<unsigned char> raw(rowBytes * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                            static_cast<size_t>(y) * static_cast<size_t>(pitchBytes));
        unsigned char* o = raw.data() + static_cast<size_t>(y) * rowBytes;
        *o++ = 1;
        uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            o[0] = static_cast<unsigned char>((p >> 16) - (left >> 16));
            o[1] = static_cast<unsigned char>((p >> 8) - (left >> 8));
            o[2] = static_cast<unsigned char>(p - left);
            o += 3;
            left = p;
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_SPEED);

    std::vector<unsigned char> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    out.reserve(out.size() + packedSize + 64);
    unsigned char header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    Chunk(out, "IHDR", header, sizeof header);
    Chunk(out, "IDAT", packed.data(), packedSize);
    Chunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Write(const std::string& path, const uint32_t* argb, int width, int height, int pitchBytes,
                      std::string& error) {
    const std::vector<unsigned char> bytes = Encode(argb, width, height, pitchBytes);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) error = "the file could not be written completely";
    return written && closed;
}

}  // namespace engine
