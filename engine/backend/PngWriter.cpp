#include "engine/backend/PngWriter.h"

#include "engine/platform/Threads.h"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Rows go through deflate in bands of this many, each band on its own: a few threads share them.
constexpr int BAND_ROWS = 64;
constexpr unsigned MAX_THREADS = 4;

// One band of rows deflated: raw deflate data ending on a byte boundary (the last band ends the stream), and the
// Adler-32 of the filtered rows it holds.
struct Band {
    std::vector<unsigned char> bytes;
    uLong adler = 0;
    uLong length = 0;
    bool ok = false;
};

// Filter Sub: a filter byte (1), then each byte minus the same byte of the pixel on its left.
void FilterRow(const uint32_t* px, int width, unsigned char* o) {
    *o++ = 1;
    uint32_t left = 0;
    for (int x = 0; x < width; ++x) {
        const uint32_t p = px[x];
        o[0] = static_cast<unsigned char>((p >> 16) - (left >> 16));
        o[1] = static_cast<unsigned char>((p >> 8) - (left >> 8));
        o[2] = static_cast<unsigned char>(p - left);
        o += 3;
        left = p;
    }
}

// Runs deflate over what `z` holds until it has taken all of it (and, when flushing, given out all it owes),
// growing `out` as it fills.
bool Deflate(z_stream& z, std::vector<unsigned char>& out, int flush) {
    for (;;) {
        if (z.avail_out == 0) {
            const size_t used = out.size();
            out.resize(used * 2);
            z.next_out = out.data() + used;
            z.avail_out = static_cast<uInt>(out.size() - used);
        }
        const int rc = deflate(&z, flush);
        if (rc == Z_STREAM_ERROR) return false;
        if (flush == Z_FINISH ? rc == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0) return true;
    }
}

void DeflateBand(z_stream& z, const uint32_t* argb, int width, int height, int pitchBytes, int index,
                 std::vector<unsigned char>& row, Band& band) {
    const int y0 = index * BAND_ROWS, y1 = std::min(height, y0 + BAND_ROWS);
    const bool last = y1 == height;
    band.bytes.resize(size_t{16} << 10);
    z.next_out = band.bytes.data();
    z.avail_out = static_cast<uInt>(band.bytes.size());
    band.adler = adler32(0, nullptr, 0);
    band.ok = deflateReset(&z) == Z_OK;
    for (int y = y0; band.ok && y < y1; ++y) {
        FilterRow(reinterpret_cast<const uint32_t*>(reinterpret_cast<const unsigned char*>(argb) +
                                                    static_cast<size_t>(y) * static_cast<size_t>(pitchBytes)),
                  width, row.data());
        band.adler = adler32(band.adler, row.data(), static_cast<uInt>(row.size()));
        band.length += static_cast<uLong>(row.size());
        z.next_in = row.data();
        z.avail_in = static_cast<uInt>(row.size());
        band.ok = Deflate(z, band.bytes, Z_NO_FLUSH);
    }
    // A sync flush ends the band on a byte boundary without ending the stream, so the next band's data follows it.
    band.ok = band.ok && Deflate(z, band.bytes, last ? Z_FINISH : Z_SYNC_FLUSH);
    band.bytes.resize(band.bytes.size() - z.avail_out);
}

// Writes one chunk whose data is the given pieces one after the other.
bool PutChunk(FILE* f, const char type[4], std::initializer_list<std::pair<const unsigned char*, size_t>> pieces) {
    size_t size = 0;
    for (const auto& [data, n] : pieces) size += n;
    unsigned char head[8];
    for (int i = 0; i < 4; ++i) head[i] = static_cast<unsigned char>(size >> (24 - 8 * i));
    std::memcpy(head + 4, type, 4);
    uLong crc = crc32(0, head + 4, 4);
    bool ok = std::fwrite(head, 1, sizeof head, f) == sizeof head;
    for (const auto& [data, n] : pieces) {
        crc = crc32(crc, data, static_cast<uInt>(n));
        ok = ok && (n == 0 || std::fwrite(data, 1, n, f) == n);
    }
    unsigned char tail[4];
    for (int i = 0; i < 4; ++i) tail[i] = static_cast<unsigned char>(crc >> (24 - 8 * i));
    return ok && std::fwrite(tail, 1, sizeof tail, f) == sizeof tail;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const uint32_t* argb, int width, int height, int pitchBytes,
                      std::string& error) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = std::strerror(errno);
        return false;
    }
    width = std::max(0, width);
    height = std::max(0, height);
    unsigned char header[13];
    for (int i = 0; i < 4; ++i) {
        header[i] = static_cast<unsigned char>(static_cast<uint32_t>(width) >> (24 - 8 * i));
        header[4 + i] = static_cast<unsigned char>(static_cast<uint32_t>(height) >> (24 - 8 * i));
    }
    header[8] = 8;  // bits per channel
    header[9] = 2;  // RGB
    header[10] = header[11] = header[12] = 0;  // deflate, adaptive filters, no interlace
    static const unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    bool ok = std::fwrite(SIGNATURE, 1, sizeof SIGNATURE, f) == sizeof SIGNATURE &&
              PutChunk(f, "IHDR", {{header, sizeof header}});

    // The bands are deflated by a few threads, each taking the next band left; every band is deflated alone, so
    // the file is the same byte for byte whichever thread did which band. Only the deflated bands are held.
    const int count = std::max(1, (height + BAND_ROWS - 1) / BAND_ROWS);
    std::vector<Band> bands(static_cast<size_t>(count));
    std::atomic<int> next{0};
    const size_t rowBytes = 1 + static_cast<size_t>(width) * 3;
    auto work = [&] {
        z_stream z{};
        const bool made = deflateInit2(&z, Z_BEST_SPEED, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        std::vector<unsigned char> row(rowBytes);
        for (int b = next++; b < count; b = next++)
            if (made) DeflateBand(z, argb, width, height, pitchBytes, b, row, bands[static_cast<size_t>(b)]);
        if (made) deflateEnd(&z);
    };
    // Without threads the calling thread deflates every band itself: the same bytes.
    const unsigned helpers = Threads::ON ? std::min({std::max(1u, std::thread::hardware_concurrency()), MAX_THREADS,
                                                     static_cast<unsigned>(count)}) - 1
                                         : 0;
    std::vector<std::thread> threads;
    for (unsigned i = 0; ok && i < helpers; ++i) threads.emplace_back(work);
    if (ok) work();
    for (auto& t : threads) t.join();

    // A zlib stream: its header (deflate, 32 KiB window, fastest), the bands, the Adler-32 of every filtered row.
    static const unsigned char ZLIB_HEADER[2] = {0x78, 0x01};
    uLong adler = adler32(0, nullptr, 0);
    for (size_t b = 0; ok && b < bands.size(); ++b) {
        const Band& band = bands[b];
        ok = band.ok;
        if (!ok) break;
        adler = adler32_combine(adler, band.adler, static_cast<z_off_t>(band.length));
        unsigned char trailer[4];
        for (int i = 0; i < 4; ++i) trailer[i] = static_cast<unsigned char>(adler >> (24 - 8 * i));
        const bool first = b == 0, last = b + 1 == bands.size();
        ok = PutChunk(f, "IDAT", {{ZLIB_HEADER, first ? sizeof ZLIB_HEADER : 0},
                                  {band.bytes.data(), band.bytes.size()},
                                  {trailer, last ? sizeof trailer : 0}});
    }
    ok = ok && PutChunk(f, "IEND", {});
    const bool closed = std::fclose(f) == 0;
    if (!ok || !closed) error = "the file could not be written completely";
    return ok && closed;
}

}  // namespace engine
