/*
 * Loads a PNG into one fixed pixel format and answers questions about it: the colour at a point,
 * how many bright pixels an area holds, and which rows they span. The area questions are built on
 * the single-pixel read, so they share its handling of points outside the picture.
 */
#pragma once
// Reads back a screenshot PNG so tests can check the colours a player would see.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace engine::testing {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The tolerance is inclusive and applies to each channel by itself: with 4, a red of 24 matches 20
// and 25 does not.
inline ::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 4) {
    if (std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance && std::abs(got.b - want.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << got.r << ", " << got.g << ", " << got.b << "), want (" << want.r
                                         << ", " << want.g << ", " << want.b << ")";
}

class Pixels {
public:
    // Converting to ARGB8888 lets At use fixed shifts whatever format the file had. A file that
    // fails to load leaves the surface null, which Ok reports.
    explicit Pixels(const std::string& png) {
        if (SDL_Surface* loaded = IMG_Load(png.c_str())) {
            surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Pixels() { SDL_FreeSurface(surface); }
    // The object owns its surface, and a copy would free it twice.
    Pixels(const Pixels&) = delete;
    Pixels& operator=(const Pixels&) = delete;

    bool Ok() const { return surface != nullptr; }
    int Width() const { return surface ? surface->w : 0; }
    int Height() const { return surface ? surface->h : 0; }

    Rgb At(int x, int y) const {
        // Far outside the colour range, so a point off the picture matches no real colour at
        // ordinary tolerances and does not count as bright.
        if (!surface || x < 0 || y < 0 || x >= surface->w || y >= surface->h) return {-1000, -1000, -1000};
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint32 v = reinterpret_cast<const Uint32*>(row)[x];
        // The alpha byte is dropped: 0xff14161a gives {20, 22, 26}.
        return {static_cast<int>((v >> 16) & 0xff), static_cast<int>((v >> 8) & 0xff), static_cast<int>(v & 0xff)};
    }

    // Pixels in [x0, x1) x [y0, y1) brighter than `level` in every channel.
    int CountBright(int x0, int y0, int x1, int y1, int level = 160) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb p = At(x, y);
                if (p.r > level && p.g > level && p.b > level) ++n;
            }
        return n;
    }

    // First and last rows of [x0, x1) x [y0, y1) holding a bright pixel; {-1, -1} when none.
    std::pair<int, int> BrightRows(int x0, int y0, int x1, int y1, int level = 160) const {
        int first = -1, last = -1;
        for (int y = y0; y < y1; ++y)
            if (CountBright(x0, y, x1, y + 1, level) > 0) {
                // `first` is set once while `last` keeps moving, so dark rows between two bright
                // ones count as part of the span.
                if (first < 0) first = y;
                last = y;
            }
        return {first, last};
    }

private:
    SDL_Surface* surface = nullptr;
};

}  // namespace engine::testing
