/*
 * Hands out renderer textures for pictures, keyed by path and size step, and holds them within a
 * byte budget. A request goes through memory, then the disk cache, then rasterising or decoding,
 * and each new texture ends in Keep, which evicts older ones first. While gathering, SVGs found in
 * neither cache are queued instead, and a later call rasterises the queue on several threads
 * before the frame is drawn again. The frame counter ties this together: it must advance each
 * frame, because eviction spares whatever carries the current number.
 */
#include "engine/backend/PictureTextures.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Threads.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <fstream>
#include <iterator>

namespace engine {

PictureTextures::~PictureTextures() { Clear(); }

// Entry pointers handed out earlier dangle after this. The file bytes and the failed paths are
// kept, so a picture that failed before is still refused. The renderer must still exist here,
// since destroying it also frees its textures.
void PictureTextures::Clear() {
    for (auto& [key, e] : entries) SDL_DestroyTexture(e.texture);
    entries.clear();
    bytes = 0;
}

// Each round scans every entry for the smallest pair of last frame and frames drawn. With the
// current frame at 10, entries (8, 50), (8, 3) and (9, 1) go in the order (8, 3), (8, 50), (9, 1).
// If the frame number never advanced, nothing could be evicted.
void PictureTextures::MakeRoom(size_t incoming) {
    while (bytes + incoming > budget) {
        auto oldest = entries.end();
        for (auto it = entries.begin(); it != entries.end(); ++it)
            if (it->second.lastUsed < frame &&
                (oldest == entries.end() || std::pair(it->second.lastUsed, it->second.framesDrawn) <
                                                std::pair(oldest->second.lastUsed, oldest->second.framesDrawn)))
                oldest = it;
        if (oldest == entries.end()) return;  // everything is on screen now: over budget rather than blank
        // Must be the same sum Keep added for this entry, or the unsigned total drifts and could
        // wrap below zero.
        bytes -= static_cast<size_t>(oldest->second.width) * static_cast<size_t>(oldest->second.height) * 4;
        SDL_DestroyTexture(oldest->second.texture);
        entries.erase(oldest);
    }
}

// Returns a surface the caller owns, or nullptr. The size is filled in just for SVG and PNG files;
// the other paths leave it as passed.
SDL_Surface* PictureTextures::Rasterise(const Picture& picture, float factor, int& width, int& height, bool& fresh) {
    fresh = false;
    if (picture.rgb) {
        const int w = static_cast<int>(picture.width), h = static_cast<int>(picture.height);
        // A view of the picture's own pixels: freeing the surface leaves them alone.
        return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(picture.rgb->data()), w, h, 24, w * 3,
                                                  SDL_PIXELFORMAT_RGB24);
    }
    const std::string file = Assets::PathOf(picture.path);
    if (!picture.path.ends_with(".svg") && !picture.path.ends_with(".png")) return IMG_Load(file.c_str());
    const Source& source = *SourceOf(picture);
    if (source.bytes.empty()) return nullptr;
    KeptSize(picture, factor, width, height);
    // Get has already tried the disk cache for a texture. This second look as a surface serves a
    // renderer that takes no textures of the stored format, and leaves `fresh` false so the
    // picture is not stored again.
    if (disk)
        if (SDL_Surface* kept = disk->Load(source.key, width, height)) return kept;
    if (!picture.path.ends_with(".svg")) {
        // A PNG decoded once is kept as its pixels, which read back faster than the file decodes.
        SDL_Surface* s = IMG_Load(file.c_str());
        fresh = s != nullptr;
        return s;
    }
    // The stream reads the bytes in place, so they must outlive it; the source map holds them.
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width, height);  // leaves the stream open
    SDL_RWclose(rw);
    fresh = s != nullptr;
    return s;
}

// A 100 x 100 picture shown at 150 x 150 needs 1.5: log2 gives 0.585, times 8 is 4.68, rounded up
// to level 5, a factor of about 1.54. The floor of 1e-3 keeps the logarithm finite for a zero
// size.
float PictureTextures::StepFactor(const Picture& picture, float pixelWidth, float pixelHeight, int* levelOut) {
    if (picture.width <= 0 || picture.height <= 0) return 1;
    // Round the needed size up to the next step so small scale changes reuse the texture.
    const float need = std::max({pixelWidth / picture.width, pixelHeight / picture.height, 1e-3f});
    // The small subtraction stops float noise from pushing an exact step up to the next one: a
    // need of 2 stays at level 8.
    int level = static_cast<int>(std::ceil(std::log2(need) * SIZE_STEPS_PER_OCTAVE - 1e-4f));
    // Keeps the longer side within the texture limit, even if the result is then smaller than
    // asked. A side of 1000 has a cap of 4.096, so the level stops at 16, a factor of 4.
    const float cap = MAX_TEXTURE_SIDE / std::max(picture.width, picture.height);
    while (level > -80 && std::exp2(static_cast<float>(level) / SIZE_STEPS_PER_OCTAVE) > cap) --level;
    if (levelOut) *levelOut = level;
    return std::exp2(static_cast<float>(level) / SIZE_STEPS_PER_OCTAVE);
}

// Failure is remembered by path, so one failed size refuses every size of that picture from then
// on. The entry returned stays valid at least until the next frame begins, unless Clear is called.
const PictureTextures::Entry* PictureTextures::Get(const Picture& picture, float pixelWidth, float pixelHeight) {
    if (picture.width <= 0 || picture.height <= 0 || failed.count(picture.path)) return nullptr;
    const bool svg = picture.path.ends_with(".svg");
    int level = 0;
    float factor = 1;
    if (svg) factor = StepFactor(picture, pixelWidth, pixelHeight, &level);
    // Anything but an SVG stays at level 0, so it has one entry whatever size it is shown at.
    const auto key = std::make_pair(picture.path, level);
    if (auto it = entries.find(key); it != entries.end()) {
        // Counts a frame once, however many times the picture is drawn in it.
        if (it->second.lastUsed != frame) ++it->second.framesDrawn;
        it->second.lastUsed = frame;
        return &it->second;
    }

    int w = 0, h = 0;
    if (SDL_Texture* kept = KeptTexture(picture, factor, w, h)) {
        // Counts disk hits and failed attempts as well as real rasterising.
        ++rasterisations;
        int tw = 0, th = 0;
        SDL_QueryTexture(kept, nullptr, nullptr, &tw, &th);
        return Keep(key, kept, {kept, tw, th, frame, svg ? w : 0, svg ? h : 0});
    }
    // An SVG whose bytes are empty falls through to Rasterise, so its failure is logged and
    // remembered at once.
    if (gathering && svg && !picture.rgb) {
        const Source* source = SourceOf(picture);
        if (!source->bytes.empty()) {
            // A picture asked for twice in a frame is queued once. A duplicate would be rasterised
            // again, and its texture would find the key taken in Keep and never be freed.
            if (std::none_of(gathered.begin(), gathered.end(), [&](const Gathered& g) { return g.key == key; }))
                gathered.push_back({key, std::max(1, static_cast<int>(std::ceil(picture.width * factor))),
                                    std::max(1, static_cast<int>(std::ceil(picture.height * factor))), source});
            return nullptr;
        }
    }
    bool fresh = false;
    SDL_Surface* surface = Rasterise(picture, factor, w, h, fresh);
    ++rasterisations;
    if (!surface) {
        Log::Error("cannot draw picture \"{}\": {}", picture.path, IMG_GetError());
        failed[picture.path] = true;
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    // The surface's size is read now because the surface is gone after the next step, whether
    // stored or freed.
    Entry e{texture, surface->w, surface->h, frame, svg ? w : 0, svg ? h : 0};
    // A picture rasterised now is kept for later runs, written while the frame goes on.
    if (fresh && disk && texture) disk->StoreLater(SourceOf(picture)->key, w, h, surface);
    else SDL_FreeSurface(surface);
    if (!texture) {
        Log::Error("cannot make a texture of \"{}\": {}", picture.path, SDL_GetError());
        failed[picture.path] = true;
        return nullptr;
    }
    return Keep(key, texture, e);
}

bool PictureTextures::RasteriseGathered() {
    if (gathered.empty()) return false;
    // Each picture is rasterised alone from its own bytes, exactly as Rasterise does it, by whichever thread
    // takes it; the textures are made here, on the renderer's thread, in the order the frame asked for them.
    std::atomic<size_t> next{0};
    // The atomic counter gives each index to one thread, so no two threads write the same element,
    // and the vector must not change size until they are joined.
    auto work = [this, &next] {
        for (size_t i = next++; i < gathered.size(); i = next++) {
            Gathered& g = gathered[i];
            SDL_RWops* rw = SDL_RWFromConstMem(g.source->bytes.data(), static_cast<int>(g.source->bytes.size()));
            g.surface = rw ? IMG_LoadSizedSVG_RW(rw, g.width, g.height) : nullptr;  // leaves the stream open
            if (rw) SDL_RWclose(rw);
            // SDL keeps its error text per thread, so it is copied on the thread that failed.
            if (!g.surface) g.error = IMG_GetError();
        }
    };
    // Without threads the main thread takes every picture itself, in the same order.
    const unsigned helpers =
        Threads::ON ? std::min({std::max(1u, std::thread::hardware_concurrency()), MAX_RASTER_THREADS,
                                static_cast<unsigned>(gathered.size())}) - 1
                    : 0;
    // The calling thread works too, hence the minus one: ten pictures on eight cores give min(8,
    // 4, 10) - 1 = 3 helpers.
    std::vector<std::thread> threads;
    for (unsigned i = 0; i < helpers; ++i) threads.emplace_back(work);
    work();
    for (auto& t : threads) t.join();
    bool made = false;
    for (Gathered& g : gathered) {
        ++rasterisations;
        SDL_Texture* texture = g.surface ? SDL_CreateTextureFromSurface(renderer, g.surface) : nullptr;
        if (!texture) {
            if (g.surface) Log::Error("cannot make a texture of \"{}\": {}", g.key.first, SDL_GetError());
            else Log::Error("cannot draw picture \"{}\": {}", g.key.first, g.error);
            // Marking the path stops the redrawn frame from queueing it again.
            failed[g.key.first] = true;
            SDL_FreeSurface(g.surface);
            continue;
        }
        const Entry e{texture, g.surface->w, g.surface->h, frame, g.width, g.height};
        if (disk) disk->StoreLater(g.source->key, g.width, g.height, g.surface);
        else SDL_FreeSurface(g.surface);
        Keep(g.key, texture, e);
        made = true;
    }
    gathered.clear();
    return made;
}

// Takes ownership of the texture. The key must not be present yet, as emplace keeps an existing
// entry. Room is made before the size is added, so it is not counted twice. Map nodes do not move,
// so the pointer survives later insertions.
const PictureTextures::Entry* PictureTextures::Keep(const std::pair<std::string, int>& key, SDL_Texture* texture,
                                                    const Entry& e) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    const size_t size = static_cast<size_t>(e.width) * static_cast<size_t>(e.height) * 4;
    MakeRoom(size);
    bytes += size;
    return &entries.emplace(key, e).first->second;
}

// Holds PNG files too, despite the map's name. Each path is read once, so a file changed during
// the run is not noticed, and an unreadable one is remembered as empty bytes.
const PictureTextures::Source* PictureTextures::SourceOf(const Picture& picture) {
    auto it = svgSources.find(picture.path);
    if (it == svgSources.end()) {
        std::ifstream in(Assets::PathOf(picture.path), std::ios::binary);
        Source source{std::vector<char>(std::istreambuf_iterator<char>(in), {}), 0};
        source.key = PictureDiskCache::ContentKey({source.bytes.data(), source.bytes.size()});
        it = svgSources.emplace(picture.path, std::move(source)).first;
    }
    return &it->second;
}

void PictureTextures::KeptSize(const Picture& picture, float factor, int& width, int& height) {
    // An SVG is rasterised at the size it is drawn; a PNG is its own size.
    if (!picture.path.ends_with(".svg")) factor = 1;
    // Rounds up as Get does when it queues a picture; the two must agree, or a stored picture
    // would be looked up under another size. A width of 33.5 at factor 1.5 is 50.25, so 51.
    width = std::max(1, static_cast<int>(std::ceil(picture.width * factor)));
    height = std::max(1, static_cast<int>(std::ceil(picture.height * factor)));
}

SDL_Texture* PictureTextures::KeptTexture(const Picture& picture, float factor, int& width, int& height) {
    if (!disk || !disk->On() || picture.rgb || !(picture.path.ends_with(".svg") || picture.path.ends_with(".png")))
        return nullptr;
    const Source* source = SourceOf(picture);
    if (source->bytes.empty()) return nullptr;
    KeptSize(picture, factor, width, height);
    return disk->LoadTexture(source->key, width, height, renderer);
}

// Searches all entries by texture pointer, so an evicted texture gives an empty string. An asked
// width of 0 marks a picture that was not an SVG.
std::string PictureTextures::Describe(SDL_Texture* texture) const {
    for (const auto& [key, e] : entries) {
        if (e.texture != texture) continue;
        const std::string file = Assets::PathOf(key.first);
        if (e.askedWidth <= 0) return "image " + file;
        return "picture " + std::to_string(e.askedWidth) + " " + std::to_string(e.askedHeight) + " " + file;
    }
    return {};
}

}  // namespace engine
