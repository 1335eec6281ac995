#pragma once
// Textures of pictures for one renderer: an SVG is rasterised once per size step it is shown at, a PNG decoded once.
#include "engine/render/Picture.h"

#include <SDL.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class PictureTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;  // texture pixels
    };

    // Steps per doubling of the shown size: a picture pulsing by a few per cent keeps one texture.
    static constexpr int SIZE_STEPS_PER_OCTAVE = 8;
    static constexpr int MAX_TEXTURE_SIDE = 4096;

    explicit PictureTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // A texture of the picture at least `pixelWidth` x `pixelHeight` (SVG) or at its natural size (PNG);
    // nullptr when the file cannot be read (logged once).
    const Entry* Get(const Picture& picture, float pixelWidth, float pixelHeight);
    void Clear();

    int Rasterisations() const { return rasterisations; }
    int Count() const { return static_cast<int>(entries.size()); }

private:
    SDL_Surface* Rasterise(const Picture& picture, float factor, int& width, int& height);

    SDL_Renderer* renderer;
    std::map<std::pair<std::string, int>, Entry> entries;
    std::map<std::string, std::vector<char>> svgSources;
    std::map<std::string, bool> failed;
    int rasterisations = 0;
};

}  // namespace engine
