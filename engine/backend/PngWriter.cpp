#include "engine/backend/PngWriter.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>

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

namespace {

// Writes an IDAT chunk of the deflated bytes so far.
bool PutData(FILE* f, const unsigned char* data, size_t size) {
    std::vector<unsigned char> chunk;
    chunk.reserve(size + 12);
    Chunk(chunk, "IDAT", data, size);
    return std::fwrite(chunk.data(), 1, chunk.size(), f) == chunk.size();
}

}  // namespace

bool PngWriter::Write(const std::string& path, const uint32_t* argb, int width, int height, int pitchBytes,
                      std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    // Row by row into the deflate stream, and its output out in chunks as they fill: the same PNG as Encode's
    // (the image data split over several chunks) without holding the whole picture twice more in memory.
    std::vector<unsigned char> head = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    unsigned char header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    Chunk(head, "IHDR", header, sizeof header);
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size();

    z_stream z{};
    ok = ok && deflateInit(&z, Z_BEST_SPEED) == Z_OK;
    const size_t rowBytes = 1 + static_cast<size_t>(std::max(0, width)) * 3;
    std::vector<unsigned char> row(rowBytes);
    std::vector<unsigned char> out(size_t{256} << 10);
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    auto drain = [&](int flush) {
        int rc = Z_OK;
        do {
            rc = deflate(&z, flush);
            if (rc == Z_STREAM_ERROR) return false;
            if (z.avail_out == 0 || (flush == Z_FINISH && rc == Z_STREAM_END)) {
                const size_t filled = out.size() - z.avail_out;
                if (filled > 0 && !PutData(f, out.data(), filled)) return false;
                z.next_out = out.data();
                z.avail_out = static_cast<uInt>(out.size());
            }
        } while (z.avail_in > 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        return true;
    };
    for (int y = 0; ok && y < height; ++y) {
        const auto* px = reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                           static_cast<size_t>(y) * static_cast<size_t>(pitchBytes));
        unsigned char* o = row.data();
        *o++ = 1;  // Sub: each byte minus the same byte of the pixel on its left
        uint32_t left = 0;
        for (int x = 0; x < width; ++x) {
            const uint32_t p = px[x];
            o[0] = static_cast<unsigned char>((p >> 16) - (left >> 16));
            o[1] = static_cast<unsigned char>((p >> 8) - (left >> 8));
            o[2] = static_cast<unsigned char>(p - left);
            o += 3;
            left = p;
        }
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(rowBytes);
        ok = drain(Z_NO_FLUSH);
    }
    z.next_in = nullptr;
    z.avail_in = 0;
    ok = ok && drain(Z_FINISH);
    deflateEnd(&z);
    if (ok) {
        std::vector<unsigned char> end;
        Chunk(end, "IEND", nullptr, 0);
        ok = std::fwrite(end.data(), 1, end.size(), f) == end.size();
    }
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) error = "the file could not be written completely";
    return ok && closed;
}

}  // namespace engine
