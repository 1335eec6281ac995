#include "engine/backend/PngWriter.h"

#include "../platform/TempDir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <vector>

using namespace engine;

namespace {

// Reads a PNG back through the general loader as ARGB8888, row by row.
std::vector<uint32_t> ReadBack(const std::string& file, int& w, int& h) {
    std::vector<uint32_t> out;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (!loaded) return out;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    w = s->w, h = s->h;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + w);
    }
    SDL_FreeSurface(s);
    return out;
}

TEST(PngWriter, ColoursReadBackExactlyAndOpaqueAtOddSizesAndPitches) {
    engine::testing::TempDir dir;
    struct Case {
        int w, h, pitchPixels;
    };
    // Rows are deflated in bands on several threads: one band, several, and a last band of a single row.
    for (const Case c : {Case{1, 1, 1}, Case{37, 5, 40}, Case{300, 200, 300}, Case{129, 641, 131}}) {
        // Every byte value in every channel, with neighbours far apart (the row filter wraps around), and alpha
        // of all kinds, which the opaque screen never shows.
        std::vector<uint32_t> argb(static_cast<size_t>(c.pitchPixels) * static_cast<size_t>(c.h));
        uint32_t seed = 7;
        for (auto& p : argb) p = seed = seed * 1664525u + 1013904223u;
        const std::string file = (dir / "shot.png").string();
        std::string error;
        ASSERT_TRUE(PngWriter::Write(file, argb.data(), c.w, c.h, c.pitchPixels * 4, error)) << error;
        int w = 0, h = 0;
        const auto back = ReadBack(file, w, h);
        ASSERT_EQ(w, c.w);
        ASSERT_EQ(h, c.h);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const uint32_t want = argb[static_cast<size_t>(y * c.pitchPixels + x)] | 0xff000000u;
                ASSERT_EQ(back[static_cast<size_t>(y * c.w + x)], want) << c.w << "x" << c.h << " at " << x << "," << y;
            }
    }
}

// However the threads share the bands, one picture always gives the same file.
TEST(PngWriter, OnePictureGivesTheSameBytesEveryTime) {
    engine::testing::TempDir dir;
    std::vector<uint32_t> argb(size_t{640} * 700);
    uint32_t seed = 11;
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = (i % 640 < 320) ? 0xff203040u : (seed = seed * 1664525u + 1013904223u);
    auto bytes = [&](const std::string& name) {
        const std::string file = (dir / name).string();
        std::string error;
        EXPECT_TRUE(PngWriter::Write(file, argb.data(), 640, 700, 640 * 4, error)) << error;
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string first = bytes("a.png");
    ASSERT_FALSE(first.empty());
    for (const char* name : {"b.png", "c.png", "d.png"}) EXPECT_EQ(bytes(name), first) << name;
}

TEST(PngWriter, AnUnwritablePathFailsWithTheReason) {
    const uint32_t pixel = 0xff102030u;
    std::string error;
    EXPECT_FALSE(PngWriter::Write("/nonexistent-folder/shot.png", &pixel, 1, 1, 4, error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
