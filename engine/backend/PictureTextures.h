#pragma once
// Textures of pictures for one renderer: an SVG is rasterised once per size step it is shown at, a PNG decoded once.
// Past a memory budget the textures drawn longest ago make room (never one drawn this frame); of those last drawn
// in the same frame, the one drawn in fewer frames goes first, so what every view shows (the vignette) stays.
#include "engine/backend/PictureDiskCache.h"
#include "engine/render/Picture.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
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
        uint64_t lastUsed = 0;      // frame it was last drawn in
        int askedWidth = 0, askedHeight = 0;  // pixels asked of the SVG rasteriser; 0 for a decoded PNG
        uint64_t framesDrawn = 1;             // frames it was drawn in
    };

    // Steps per doubling of the shown size: a picture pulsing by a few per cent keeps one texture.
    static constexpr int SIZE_STEPS_PER_OCTAVE = 8;
    static constexpr int MAX_TEXTURE_SIDE = 4096;
    static constexpr unsigned MAX_RASTER_THREADS = 4;  // pictures rasterised at once
    static constexpr size_t DEFAULT_BUDGET_BYTES = size_t{384} << 20;  // a house's views at 1.2x with room to spare
    // The budget for a screen: this many screenfuls of 32-bit pixels, so a view and the way back to the last one
    // stay drawn while pictures of rooms left behind are released (and re-read, from disk when kept there). A
    // room's view alone is about six: its background, the depth over it and the vignette are each drawn larger
    // than the screen (1872 x 1008 on 1280 x 720), so two of each kind fit with the small pictures around them.
    static constexpr int SCREENS_OF_PICTURES = 9;
    static size_t BudgetFor(int screenWidth, int screenHeight) {
        return static_cast<size_t>(SCREENS_OF_PICTURES) * static_cast<size_t>(std::max(1, screenWidth)) *
               static_cast<size_t>(std::max(1, screenHeight)) * 4;
    }
    void SetBudget(size_t budgetBytes) { budget = budgetBytes; }

    // `disk` (may be null) keeps rasterised pictures between runs.
    explicit PictureTextures(SDL_Renderer* renderer, size_t budgetBytes = DEFAULT_BUDGET_BYTES,
                             const PictureDiskCache* disk = nullptr)
        : renderer(renderer), budget(budgetBytes), disk(disk) {}
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // A texture of the picture at least `pixelWidth` x `pixelHeight` (SVG) or at its natural size (PNG);
    // nullptr when the file cannot be read (logged once).
    const Entry* Get(const Picture& picture, float pixelWidth, float pixelHeight);
    void Clear();
    // The size step an SVG shown at `pixelWidth` x `pixelHeight` is rasterised at: its factor over the natural size.
    static float StepFactor(const Picture& picture, float pixelWidth, float pixelHeight, int* level = nullptr);
    // Marks the start of a frame: what Get hands out from now on counts as drawn in it.
    void BeginFrame() { ++frame; }
    // While gathering, an SVG that is neither here nor kept on disk is not rasterised at once: Get notes it and
    // gives nullptr, and RasteriseGathered then rasterises every noted picture on a few threads side by side.
    void SetGathering(bool on) { gathering = on; }
    // Makes the textures of the pictures noted while gathering; true when it made any (the frame is drawn again).
    bool RasteriseGathered();

    // How a texture of this cache was made, as a draw list line after its id: "picture W H FILE" (an SVG
    // rasterised at W x H) or "image FILE"; empty when it is not one of these.
    std::string Describe(SDL_Texture* texture) const;

    int Rasterisations() const { return rasterisations; }
    int Count() const { return static_cast<int>(entries.size()); }
    size_t Bytes() const { return bytes; }

private:
    struct Source;
    // `fresh`: rasterised now, not read from the disk cache nor decoded.
    SDL_Surface* Rasterise(const Picture& picture, float factor, int& width, int& height, bool& fresh);
    // A texture read from the disk cache, or nullptr; `width` x `height` is the size it was rasterised at.
    SDL_Texture* KeptTexture(const Picture& picture, float factor, int& width, int& height);
    const Source* SourceOf(const Picture& picture);
    // The size `picture` is kept at (in the disk cache) when drawn at `factor`.
    static void KeptSize(const Picture& picture, float factor, int& width, int& height);
    const Entry* Keep(const std::pair<std::string, int>& key, SDL_Texture* texture, const Entry& e);
    void MakeRoom(size_t incoming);

    SDL_Renderer* renderer;
    std::map<std::pair<std::string, int>, Entry> entries;
    struct Source {
        std::vector<char> bytes;
        uint64_t key = 0;  // PictureDiskCache::ContentKey of the bytes
    };
    std::map<std::string, Source> svgSources;
    std::map<std::string, bool> failed;
    // A picture noted while gathering: its key, the size asked of the rasteriser, and what that gave.
    struct Gathered {
        std::pair<std::string, int> key;
        int width = 0, height = 0;
        const Source* source = nullptr;
        SDL_Surface* surface = nullptr;
        std::string error;
    };
    std::vector<Gathered> gathered;
    bool gathering = false;
    int rasterisations = 0;
    size_t budget;
    const PictureDiskCache* disk;
    size_t bytes = 0;
    uint64_t frame = 1;
};

}  // namespace engine
