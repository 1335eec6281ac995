#pragma once
// How two screenshots differ, for the benchmarks whose two sides must draw the same frame: the number of pixels
// whose colours differ (alpha ignored), or -1 when a picture cannot be read or the sizes differ.
#include <SDL.h>
#include <SDL_image.h>

#include <string>

inline long ColourDifferences(const std::string& a, const std::string& b) {
    SDL_Surface* la = IMG_Load(a.c_str());
    SDL_Surface* lb = IMG_Load(b.c_str());
    SDL_Surface* sa = la ? SDL_ConvertSurfaceFormat(la, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_Surface* sb = lb ? SDL_ConvertSurfaceFormat(lb, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    long diff = -1;
    if (sa && sb && sa->w == sb->w && sa->h == sb->h) {
        diff = 0;
        for (int y = 0; y < sa->h; ++y)
            for (int x = 0; x < sa->w; ++x)
                diff += ((static_cast<const Uint32*>(sa->pixels)[y * sa->pitch / 4 + x] ^
                          static_cast<const Uint32*>(sb->pixels)[y * sb->pitch / 4 + x]) &
                         0xffffffu) != 0;
    }
    for (SDL_Surface* s : {la, lb, sa, sb}) SDL_FreeSurface(s);
    return diff;
}
