#pragma once
// Rasterised pictures kept between runs: one file per picture content and pixel size in a folder (the data
// folder's cache/pictures), so a second run reads what the first rasterised instead of rasterising it again. The
// key is a hash of the picture file's bytes, so changed art is rasterised afresh; a damaged or foreign file is a
// miss. Files are written whole under a temporary name and renamed, so parallel runs never read half a file.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class PictureDiskCache {
public:
    static constexpr uintmax_t MAX_BYTES = uintmax_t{1} << 30;  // past this, the oldest files go at start-up

    // An empty folder turns the cache off.
    explicit PictureDiskCache(std::filesystem::path folder);
    ~PictureDiskCache();  // waits for the writes left
    PictureDiskCache(const PictureDiskCache&) = delete;
    PictureDiskCache& operator=(const PictureDiskCache&) = delete;

    bool On() const { return !folder.empty(); }
    // The key of a picture file's bytes.
    static uint64_t ContentKey(std::string_view bytes);
    // The surface stored for that content rasterised at that size, or nullptr (the caller frees it).
    SDL_Surface* Load(uint64_t content, int width, int height) const;
    // The same as a texture of `renderer`, read in strips of rows so no second whole copy of the picture is ever
    // held; nullptr on a miss, or when the renderer takes no textures of the stored format.
    SDL_Texture* LoadTexture(uint64_t content, int width, int height, SDL_Renderer* renderer) const;
    // Keeps what that content rasterised at that size gave, for later runs; a failure only means a later miss.
    void Store(uint64_t content, int width, int height, const SDL_Surface& surface) const;
    // The same on a thread of the cache's own, so a frame does not wait for the disk: takes the surface and frees
    // it once written (at once when the cache is off).
    void StoreLater(uint64_t content, int width, int height, SDL_Surface* surface) const;

private:
    std::filesystem::path FileOf(uint64_t content, int width, int height) const;
    void Prune() const;

    std::filesystem::path folder;
    struct Writer;
    mutable std::unique_ptr<Writer> writer;  // made with the first write left to it
};

}  // namespace engine
