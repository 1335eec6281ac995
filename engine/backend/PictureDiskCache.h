#pragma once
// Rasterised pictures kept between runs: one file per picture content and pixel size in a folder (the user's
// cache folder, shared by every data folder), so a run reads what an earlier one rasterised instead of rasterising
// it again. The key is a hash of the picture file's bytes, so changed art is rasterised afresh; a damaged or
// foreign file is a miss. The pixels are deflated in strips of rows (libdeflate's fastest level), and the folder
// is bounded: past its limit the pictures used longest ago go (a file's access time is its last use). Files are
// written whole under a temporary name and renamed, so parallel runs never read half a file.
#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

class PictureDiskCache {
public:
    static constexpr uintmax_t MAX_BYTES = uintmax_t{128} << 20;  // what the folder may hold
    static constexpr int STRIP_ROWS = 64;                         // rows deflated together

    // An empty folder turns the cache off. Past `maxBytes`, the pictures used longest ago go, down to three
    // quarters of it, so writes do not prune again at once.
    explicit PictureDiskCache(std::filesystem::path folder, uintmax_t maxBytes = MAX_BYTES);
    ~PictureDiskCache();  // waits for the writes left
    PictureDiskCache(const PictureDiskCache&) = delete;
    PictureDiskCache& operator=(const PictureDiskCache&) = delete;

    bool On() const { return !folder.empty(); }
    // The folder of a user's caches: $XDG_CACHE_HOME/hollowhouse, else ~/.cache/hollowhouse (a relative
    // XDG_CACHE_HOME is ignored, as the XDG rules say). Either value may be null.
    static std::filesystem::path DefaultFolder(const char* xdgCacheHome, const char* home);
    // The key of a picture file's bytes.
    static uint64_t ContentKey(std::string_view bytes);
    // The surface stored for that content rasterised at that size, or nullptr (the caller frees it).
    SDL_Surface* Load(uint64_t content, int width, int height) const;
    // The same as a texture of `renderer`, one strip of rows at a time, so no second whole copy of the picture is
    // ever held; nullptr on a miss, or when the renderer takes no textures of the stored format.
    SDL_Texture* LoadTexture(uint64_t content, int width, int height, SDL_Renderer* renderer) const;
    // Keeps what that content rasterised at that size gave, for later runs; a failure only means a later miss.
    void Store(uint64_t content, int width, int height, const SDL_Surface& surface) const;
    // The same done by the cache's writer, so a frame does not wait for the disk: the pixels are copied here and
    // the surface is freed at once, so the writer reads nothing another thread holds.
    void StoreLater(uint64_t content, int width, int height, SDL_Surface* surface) const;

private:
    struct Pixels;
    struct Writer;
    std::filesystem::path FileOf(uint64_t content, int width, int height) const;
    // Writes the file; its size on disk, or 0 when nothing was written.
    uintmax_t Write(uint64_t content, int width, int height, const Pixels& pixels) const;
    // Removes the files used longest ago until the folder holds at most `keep` bytes; what it holds then.
    uintmax_t Prune(uintmax_t keep) const;
    uintmax_t Held() const;  // bytes of the folder's files

    std::filesystem::path folder;
    uintmax_t maxBytes;
    mutable std::unique_ptr<Writer> writer;  // made with the first write left to it
};

}  // namespace engine
