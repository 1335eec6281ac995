#include "engine/backend/PictureDiskCache.h"

#include "../platform/TempDir.h"
#include "engine/backend/PictureTextures.h"
#include "engine/core/Assets.h"

#include <SDL_image.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

using namespace engine;

namespace {

// The stream reads straight from `bytes` without copying, so the string must outlive the call. The
// SVG loader leaves the stream open, hence the close here. The caller frees the surface, which is
// null when loading fails.
SDL_Surface* Rasterise(const std::string& bytes, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

// A null on either side counts as different, so a missed load fails the expectation instead of
// crashing. Rows are compared one by one because the pitch may include padding: at width 90 just
// the first 360 bytes of a row are pixels. The factor 4 presumes a 32-bit format.
bool SamePixels(const SDL_Surface* a, const SDL_Surface* b) {
    if (!a || !b || a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
    for (int y = 0; y < a->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch, static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                        static_cast<size_t>(a->w) * 4))
            return false;
    return true;
}

class PictureDiskCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(Assets::PathOf("art/test/moon.svg"), std::ios::binary);
        // Read in binary, since the content key is taken from these exact bytes.
        svg.assign(std::istreambuf_iterator<char>(in), {});
        // A fatal failure in SetUp skips the test body but still runs TearDown, which copes
        // because SDL_FreeSurface accepts the null `fresh` starts with.
        ASSERT_FALSE(svg.empty());
        fresh = Rasterise(svg, 90, 90);
        ASSERT_NE(fresh, nullptr);
    }
    void TearDown() override { SDL_FreeSurface(fresh); }
    // Gives the last entry the iterator meets, so the answer is meaningful just while the folder
    // holds a single file. An empty folder gives an empty path.
    std::filesystem::path OnlyFile() const {
        std::filesystem::path found;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) found = e.path();
        return found;
    }
    engine::testing::TempDir dir;
    std::string svg;
    SDL_Surface* fresh = nullptr;
};

TEST_F(PictureDiskCacheTest, AStoredPictureComesBackPixelForPixelOnlyForItsContentAndSize) {
    const PictureDiskCache cache(dir.Path());
    const uint64_t key = PictureDiskCache::ContentKey(svg);
    EXPECT_EQ(cache.Load(key, 90, 90), nullptr);
    cache.Store(key, 90, 90, *fresh);
    SDL_Surface* back = cache.Load(key, 90, 90);
    EXPECT_TRUE(SamePixels(back, fresh));
    SDL_FreeSurface(back);
    // Deflated: a picture with clear space around it takes far less than its raw pixels.
    EXPECT_LT(std::filesystem::file_size(OnlyFile()), 90u * 90u * 4u / 2u);

    // Changed art has another key; another size is another file.
    EXPECT_NE(PictureDiskCache::ContentKey(svg + " "), key);
    EXPECT_EQ(cache.Load(PictureDiskCache::ContentKey(svg + " "), 90, 90), nullptr);
    EXPECT_EQ(cache.Load(key, 91, 90), nullptr);
}

TEST_F(PictureDiskCacheTest, DamagedFilesAreMissesNeverWrongPictures) {
    const PictureDiskCache cache(dir.Path());
    const uint64_t key = PictureDiskCache::ContentKey(svg);
    struct Damage {
        const char* name;
        // A plain function pointer is enough because none of the lambdas below captures anything.
        void (*apply)(const std::filesystem::path&);
    };
    const Damage damages[] = {
        {"truncated", [](const std::filesystem::path& f) { std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2); }},
        {"one pixel changed",
         [](const std::filesystem::path& f) {
             // Opening for both in and out keeps the existing contents; out alone would truncate
             // the file.
             std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
             // Overwrites one byte near the end and leaves the length alone, so a check of the
             // file's size could not notice this damage.
             io.seekp(-7, std::ios::end);
             io.put('\x5a');
         }},
        {"longer", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::app | std::ios::binary) << "xx"; }},
        {"another kind of file", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << "<svg/>"; }},
    };
    // Loading a texture needs a renderer, but nothing is drawn here, so the size of the target
    // does not matter.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    for (const Damage& d : damages) {
        // The picture is stored again under the same key and size before each damage, and OnlyFile
        // relies on that leaving one file.
        cache.Store(key, 90, 90, *fresh);
        d.apply(OnlyFile());
        EXPECT_EQ(cache.Load(key, 90, 90), nullptr) << d.name;
        EXPECT_EQ(cache.LoadTexture(key, 90, 90, renderer), nullptr) << d.name;
    }
    // The software renderer draws into `target` without owning it, so it goes first and the
    // surface after it.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Read straight into a texture, a kept picture draws exactly as a texture made from the rasterised surface.
TEST_F(PictureDiskCacheTest, AKeptPictureReadAsATextureDrawsAsTheRasterisedOne) {
    const PictureDiskCache cache(dir.Path());
    const uint64_t key = PictureDiskCache::ContentKey(svg);
    // As large as the picture, so that copying a texture over the whole target draws it one to
    // one, with no scaling to blur a difference.
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 90, 90, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(cache.LoadTexture(key, 90, 90, renderer), nullptr);
    cache.Store(key, 90, 90, *fresh);
    // Draws the texture over the whole target and reads the result back. Without blending the
    // texture replaces what the previous call left there. It destroys the texture it is given, and
    // the caller frees the returned surface.
    auto drawn = [&](SDL_Texture* t) {
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, t, nullptr, nullptr);
        SDL_Surface* copy = SDL_CreateRGBSurfaceWithFormat(0, 90, 90, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, copy->pixels, copy->pitch);
        SDL_DestroyTexture(t);
        return copy;
    };
    SDL_Texture* kept = cache.LoadTexture(key, 90, 90, renderer);
    ASSERT_NE(kept, nullptr);
    int w = 0, h = 0;
    SDL_QueryTexture(kept, nullptr, nullptr, &w, &h);
    EXPECT_EQ(w, fresh->w);
    EXPECT_EQ(h, fresh->h);
    SDL_Surface* a = drawn(kept);
    SDL_Surface* b = drawn(SDL_CreateTextureFromSurface(renderer, fresh));
    EXPECT_TRUE(SamePixels(a, b));
    SDL_FreeSurface(a);
    SDL_FreeSurface(b);
    EXPECT_EQ(cache.LoadTexture(key, 91, 90, renderer), nullptr);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// Left to the cache's writer, a picture is on disk, whole, once the cache ends; the writer frees the surface.
TEST_F(PictureDiskCacheTest, APictureLeftToTheWriterIsKeptByTheCachesEnd) {
    const uint64_t key = PictureDiskCache::ContentKey(svg);
    {
        const PictureDiskCache cache(dir.Path());
        // The writer frees what it is handed, so it gets a duplicate: `fresh` itself would be
        // freed again in TearDown. The surface stays 90 x 90 for the heights 45 and 30 too, which
        // is why those two are later checked for presence and not for pixels.
        for (const int height : {90, 45, 30}) cache.StoreLater(key, 90, height, SDL_DuplicateSurface(fresh));
    }
    // A new cache object over the same folder, so what it finds must come from the files.
    const PictureDiskCache cache(dir.Path());
    SDL_Surface* back = cache.Load(key, 90, 90);
    EXPECT_TRUE(SamePixels(back, fresh));
    SDL_FreeSurface(back);
    for (const int height : {45, 30}) {
        SDL_Surface* other = cache.Load(key, 90, height);
        EXPECT_NE(other, nullptr) << height;
        SDL_FreeSurface(other);
    }
    int files = 0;
    // The comparison adds 1 for a .pix file and 0 for another. Three here and three entries in all
    // below leave no room for a stray file.
    for (const auto& e : std::filesystem::directory_iterator(dir.Path())) files += e.path().extension() == ".pix";
    EXPECT_EQ(files, 3);  // and no temporary left behind
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
}

TEST_F(PictureDiskCacheTest, WithoutAFolderNothingIsKept) {
    const PictureDiskCache off{std::filesystem::path{}};
    EXPECT_FALSE(off.On());
    off.Store(1, 90, 90, *fresh);
    off.StoreLater(1, 90, 90, SDL_DuplicateSurface(fresh));  // freed at once
    EXPECT_EQ(off.Load(1, 90, 90), nullptr);
}

// Past its bound the folder lets go of the pictures used longest ago (read, not only written), whether a picture
// was written at once or left to the writer.
TEST_F(PictureDiskCacheTest, PastItsBoundTheFolderDropsThePicturesUsedLongestAgo) {
    uintmax_t one = 0;  // the bytes of one kept picture (every key below keeps the same pixels)
    {
        const PictureDiskCache measure(dir.Path());
        measure.Store(1, 90, 90, *fresh);
        one = std::filesystem::file_size(OnlyFile());
        std::filesystem::remove(OnlyFile());
    }
    ASSERT_GT(one, 0u);
    struct Way {
        const char* name;
        void (*store)(const PictureDiskCache&, uint64_t, const SDL_Surface*);
    };
    const Way ways[] = {
        {"at once", [](const PictureDiskCache& c, uint64_t k, const SDL_Surface* s) { c.Store(k, 90, 90, *s); }},
        {"by the writer",
         [](const PictureDiskCache& c, uint64_t k, const SDL_Surface* s) {
             c.StoreLater(k, 90, 90, SDL_DuplicateSurface(const_cast<SDL_Surface*>(s)));
         }},
    };
    auto usedAgo = [&](uint64_t key, int seconds) {
        const auto file = dir.Path() / fmt::format("{:016x}-90x90.pix", key);
        const timespec times[2] = {{std::time(nullptr) - seconds, 0}, {0, UTIME_OMIT}};
        ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0) << file;
    };
    for (const Way& way : ways) {
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) std::filesystem::remove(e.path());
        // Room for two pictures and most of a third: the third brings it past the bound, down to three quarters.
        const uintmax_t bound = one * 2 + one * 4 / 5;
        {
            const PictureDiskCache cache(dir.Path(), bound);
            way.store(cache, 1, fresh);
            way.store(cache, 2, fresh);
        }
        usedAgo(1, 300);  // written first ...
        usedAgo(2, 200);
        {
            const PictureDiskCache cache(dir.Path(), bound);
            SDL_Surface* read = cache.Load(1, 90, 90);  // ... but read last
            ASSERT_NE(read, nullptr) << way.name;
            SDL_FreeSurface(read);
            way.store(cache, 3, fresh);
        }
        const PictureDiskCache cache(dir.Path(), bound);
        for (const auto& [key, kept] : {std::pair{1, true}, std::pair{2, false}, std::pair{3, true}}) {
            SDL_Surface* back = cache.Load(static_cast<uint64_t>(key), 90, 90);
            EXPECT_EQ(back != nullptr, kept) << way.name << ": picture " << key;
            SDL_FreeSurface(back);
        }
        uintmax_t held = 0;
        for (const auto& e : std::filesystem::directory_iterator(dir.Path())) held += e.file_size();
        EXPECT_LE(held, bound) << way.name;
    }
}

TEST(PictureDiskCacheFolder, IsTheUsersCacheFolderByTheXdgRules) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/x/cache", "/home/a", "/x/cache/hollowhouse"},
        {"relative/cache", "/home/a", "/home/a/.cache/hollowhouse"},  // ignored, as the rules say
        {"", "/home/a", "/home/a/.cache/hollowhouse"},
        {nullptr, "/home/a", "/home/a/.cache/hollowhouse"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PictureDiskCache::DefaultFolder(c.xdg, c.home), std::filesystem::path(c.folder))
            << (c.xdg ? c.xdg : "(none)");
    EXPECT_FALSE(PictureDiskCache::DefaultFolder(nullptr, nullptr).empty());
}

// The texture cache fills the disk cache on its first run and reads from it on the next, with the same pixels.
TEST_F(PictureDiskCacheTest, ASecondRunOfTheTextureCacheReadsWhatTheFirstRasterised) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    ASSERT_NE(renderer, nullptr);
    const auto moon = Picture::Get("art/test/moon");
    int w = 0, h = 0;
    {
        // Declared before `first`, so it is destroyed after the texture cache that holds a pointer
        // to it.
        const PictureDiskCache cache(dir.Path());  // a run: its cache has written everything when it ends
        PictureTextures first(renderer, PictureTextures::DEFAULT_BUDGET_BYTES, &cache);
        first.BeginFrame();
        const auto* e = first.Get(*moon, 90, 90);
        ASSERT_NE(e, nullptr);
        // The texture may be larger than the 90 asked for, because sizes are rounded up to a step.
        // The real size is copied out while the entry's owner still lives, since the disk lookup
        // below needs it.
        w = e->width, h = e->height;
    }
    const std::filesystem::path kept = OnlyFile();
    ASSERT_FALSE(kept.empty());
    const auto written = std::filesystem::last_write_time(kept);
    const PictureDiskCache cache(dir.Path());
    {
        PictureTextures second(renderer, PictureTextures::DEFAULT_BUDGET_BYTES, &cache);
        second.BeginFrame();
        ASSERT_NE(second.Get(*moon, 90, 90), nullptr);
    }
    EXPECT_EQ(std::filesystem::last_write_time(OnlyFile()), written) << "read, not rasterised and written again";
    // The key is computed here from the SVG's text, so a hit also shows that the texture cache
    // files its pictures under the same content key.
    SDL_Surface* back = cache.Load(PictureDiskCache::ContentKey(svg), w, h);
    SDL_Surface* again = Rasterise(svg, w, h);
    EXPECT_TRUE(SamePixels(back, again));
    SDL_FreeSurface(back);
    SDL_FreeSurface(again);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

}  // namespace
