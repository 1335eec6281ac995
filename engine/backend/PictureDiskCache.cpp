/*
 * Keeps rasterised pictures on disk so that a later run can read their pixels instead of drawing
 * them again. A file is named by a key of the source bytes and the size asked for. Write packs
 * strips of rows into it, and Opened checks and unpacks them for Load and LoadTexture, which give
 * null for a file that is missing or damaged. Store writes on the calling thread; StoreLater hands
 * a copy to one Writer thread, which the destructor waits for. Both prune the files used longest
 * ago when the folder outgrows its bound.
 */
#include "engine/backend/PictureDiskCache.h"

#include <libdeflate.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Open refuses a file that starts with other bytes, so a change of layout needs a new value here;
// older files then count as missing.
constexpr char MAGIC[8] = {'H', 'H', 'P', 'I', 'C', 'Z', '0', '1'};
constexpr int LEVEL = 1;  // libdeflate's fastest

// The file: this header, the deflated size of each strip of rows (32 bits each), then the strips, each a zlib
// stream of its rows without padding (its Adler-32 tells a damaged strip).
struct Header {
    // Written and read as raw memory: 8 + 4 * 4 = 24 bytes with no padding, the numbers in the
    // machine's own byte order.
    char magic[8];
    uint32_t width = 0, height = 0, format = 0, strips = 0;
};

// Readers and writers count on width * 4 bytes a row and on no palette. ARGB8888 passes; XRGB8888
// does not, as SDL counts 24 bits in its 4 bytes.
bool Kept(Uint32 format) {
    return SDL_BITSPERPIXEL(format) == 32 && SDL_BYTESPERPIXEL(format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(format);
}

// Rounds up: a height one row over a multiple of STRIP_ROWS gets one more strip for that row.
uint32_t StripsOf(uint32_t height) {
    return (height + PictureDiskCache::STRIP_ROWS - 1) / PictureDiskCache::STRIP_ROWS;
}

// One compressor and one decompressor per thread, made on first use.
struct Codec {
    libdeflate_compressor* compressor = nullptr;
    libdeflate_decompressor* decompressor = nullptr;
    ~Codec() {
        if (compressor) libdeflate_free_compressor(compressor);
        if (decompressor) libdeflate_free_decompressor(decompressor);
    }
};
// A libdeflate object must not be used by two threads at once, and both callers and the Writer
// thread pack pictures. Each thread's pair is freed when the thread ends.
thread_local Codec codec;
// Null when the allocation fails; nothing is remembered then, so the next call tries again.
libdeflate_compressor* Compressor() {
    if (!codec.compressor) codec.compressor = libdeflate_alloc_compressor(LEVEL);
    return codec.compressor;
}
libdeflate_decompressor* Decompressor() {
    if (!codec.decompressor) codec.decompressor = libdeflate_alloc_decompressor();
    return codec.decompressor;
}

std::atomic<unsigned> temporaries{0};  // numbers this process's temporary files apart

// A kept file opened for reading: its header checked, the sizes of its strips read.
struct Opened {
    FILE* file = nullptr;
    Header header;
    std::vector<uint32_t> sizes;
    ~Opened() {
        if (file) std::fclose(file);
    }
    bool Open(const std::filesystem::path& path) {
        file = std::fopen(path.c_str(), "rb");
        if (!file) return false;
        Header& h = header;
        // These checks bound what the rest allocates and indexes: a row is at most 16384 * 4 =
        // 65536 bytes, and a strip count that matches the height keeps each strip's rows inside
        // the picture.
        if (std::fread(&h, sizeof h, 1, file) != 1 || std::memcmp(h.magic, MAGIC, sizeof MAGIC) || h.width == 0 ||
            h.height == 0 || h.width > 16384 || h.height > 16384 || !Kept(h.format) || h.strips != StripsOf(h.height))
            return false;
        sizes.resize(h.strips);
        if (std::fread(sizes.data(), sizeof(uint32_t), sizes.size(), file) != sizes.size()) return false;
        const size_t stripBytes = static_cast<size_t>(h.width) * 4 * PictureDiskCache::STRIP_ROWS;
        // Pixels that do not compress come out slightly larger than they went in, hence the slack;
        // the limit keeps a damaged size from asking for a huge buffer. A strip of 80000 bytes may
        // take up to 80000 + 10000 + 4096 = 94096.
        return std::all_of(sizes.begin(), sizes.end(),
                           [&](uint32_t s) { return s > 0 && s <= stripBytes + stripBytes / 8 + 4096; });
    }
    // Hands each strip of rows, inflated, to `take(y, rows, pixels)`, in order; true when every strip was whole,
    // nothing followed the last one and each strip's checksum held. Marks the file as used.
    template <typename Take>
    bool Read(Take take) {
        // Needs a successful Open, which leaves the file at the first strip, and can run once per
        // opening because it reads on to the end.
        const Header& h = header;
        const size_t row = static_cast<size_t>(h.width) * 4;
        std::vector<unsigned char> packed, strip(row * PictureDiskCache::STRIP_ROWS);
        libdeflate_decompressor* inflater = Decompressor();
        if (!inflater) return false;
        for (uint32_t s = 0; s < h.strips; ++s) {
            const int y = static_cast<int>(s) * PictureDiskCache::STRIP_ROWS;
            // The last strip holds what is left: with a height of 2 * STRIP_ROWS + 1 the third
            // strip has one row.
            const int rows = std::min(PictureDiskCache::STRIP_ROWS, static_cast<int>(h.height) - y);
            packed.resize(sizes[s]);
            // With no place given for the actual size, libdeflate demands exactly row * rows
            // bytes, so a strip that inflates to less fails too.
            if (std::fread(packed.data(), 1, packed.size(), file) != packed.size() ||
                libdeflate_zlib_decompress(inflater, packed.data(), packed.size(), strip.data(),
                                           row * static_cast<size_t>(rows), nullptr) != LIBDEFLATE_SUCCESS)
                return false;
            if (!take(y, rows, strip.data())) return false;
        }
        // By now `take` has had all the pixels, so on false the caller must throw away what it
        // filled.
        if (std::fgetc(file) != EOF) return false;
        // Its access time is its last use: the folder's bound removes the files used longest ago first.
        const timespec times[2] = {{0, UTIME_NOW}, {0, UTIME_OMIT}};
        // Set explicitly because mounts often skip or delay access times on reads. The result is
        // ignored: a failure only makes the picture look older to Prune.
        futimens(fileno(file), times);
        return true;
    }
};

}  // namespace

// The pixels of one picture: 32-bit rows `pitch` bytes apart.
struct PictureDiskCache::Pixels {
    Uint32 format = 0;
    int width = 0, height = 0;
    // Borrowed: the owner, a surface or a Job, must keep the rows alive until Write returns.
    const unsigned char* rows = nullptr;
    size_t pitch = 0;
};

// One thread writing the pictures left to it in turn, from copies of their pixels that only it holds; at its end
// it writes what is left, then stops. It also keeps the folder within its bound.
struct PictureDiskCache::Writer {
    struct Job {
        uint64_t content;
        int width, height;            // asked of the rasteriser: the file's name
        int pixelWidth, pixelHeight;  // what it gave
        Uint32 format;
        std::vector<unsigned char> rows;  // without padding
    };
    // The thread keeps a reference to the cache and uses its folder and bound, so the cache must
    // outlive the Writer.
    explicit Writer(const PictureDiskCache& cache) : thread([this, &cache] { Run(cache); }) {}
    ~Writer() {
        {
            // Set under the lock, so the thread cannot miss the wake between testing `stop` and
            // going to sleep.
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        thread.join();
    }
    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(std::move(job));
        }
        wake.notify_one();
    }
    // Holds the lock only while touching the queue; packing and disk work run unlocked, so Add
    // does not wait for them.
    void Run(const PictureDiskCache& cache) {
        std::unique_lock lock(mutex);
        bool counted = false;
        uintmax_t held = 0;
        for (;;) {
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            // `stop` alone does not end the loop: queued pictures are written first.
            if (jobs.empty()) return;  // stopping, and nothing is left
            const Job job = std::move(jobs.front());
            jobs.pop_front();
            lock.unlock();
            // The folder is measured once, at the first job, and then tracked by adding what Write
            // returns, which spares a listing per picture.
            if (!counted) held = cache.Held(), counted = true;
            const Pixels pixels{job.format, job.pixelWidth, job.pixelHeight, job.rows.data(),
                                static_cast<size_t>(job.pixelWidth) * 4};
            held += cache.Write(job.content, job.width, job.height, pixels);
            // Goes down to three quarters of the bound, so that the next few pictures do not each
            // prune again: a bound of 100 MiB leaves at most 75 MiB if the removals succeed.
            // Prune's own count replaces the running total.
            if (held > cache.maxBytes) held = cache.Prune(cache.maxBytes / 4 * 3);
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stop = false;
    std::thread thread;  // last: it starts once the rest is made
};

PictureDiskCache::PictureDiskCache(std::filesystem::path f, uintmax_t maxBytes) : folder(std::move(f)), maxBytes(maxBytes) {
    if (!On()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) folder.clear();  // cannot keep anything: rasterise every run
}

// Joins the thread while the folder and bound it reads still exist. This blocks until the queued
// pictures are written.
PictureDiskCache::~PictureDiskCache() { writer.reset(); }

std::filesystem::path PictureDiskCache::DefaultFolder(const char* xdgCacheHome, const char* home) {
    constexpr const char* NAME = "hollowhouse";
    // A relative XDG path is passed over, as it would depend on the working directory: "cache"
    // with home "/home/u" gives "/home/u/.cache/hollowhouse". The user database comes next, then
    // the temporary folder.
    if (xdgCacheHome && *xdgCacheHome && std::filesystem::path(xdgCacheHome).is_absolute())
        return std::filesystem::path(xdgCacheHome) / NAME;
    if (home && *home) return std::filesystem::path(home) / ".cache" / NAME;
    if (const passwd* user = getpwuid(getuid()); user && user->pw_dir && *user->pw_dir)
        return std::filesystem::path(user->pw_dir) / ".cache" / NAME;
    return std::filesystem::temp_directory_path() / NAME;
}

uint64_t PictureDiskCache::ContentKey(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : bytes) {
        // The cast makes bytes above 127 count the same whether char is signed or not. The key is
        // part of the names of kept files, so a change to this function leaves earlier files
        // unfound.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ bytes.size();
}

// Reading and writing both name files here, so they must agree on the size asked for, not the size
// in pixels that resulted. Key 255 at 64x32 gives "00000000000000ff-64x32.pix".
std::filesystem::path PictureDiskCache::FileOf(uint64_t content, int width, int height) const {
    return folder / fmt::format("{:016x}-{}x{}.pix", content, width, height);
}

// The caller owns the surface returned. Its size comes from the file's header and may differ from
// the width and height asked for.
SDL_Surface* PictureDiskCache::Load(uint64_t content, int width, int height) const {
    if (!On()) return nullptr;
    Opened in;
    if (!in.Open(FileOf(content, width, height))) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(in.header.width),
                                                    static_cast<int>(in.header.height), 32, in.header.format);
    if (!s) return nullptr;
    const size_t row = static_cast<size_t>(s->w) * 4;
    const bool ok = in.Read([&](int y, int rows, const unsigned char* strip) {
        // Copies row by row because the surface's pitch may be wider than the packed rows of the
        // strip.
        for (int r = 0; r < rows; ++r)
            std::memcpy(static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y + r) * static_cast<size_t>(s->pitch),
                        strip + row * static_cast<size_t>(r), row);
        return true;
    });
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Uploads each strip straight into the texture, with no surface of the whole picture in between.
// Null can also mean that the renderer lacks the format; Load can still read such a file.
SDL_Texture* PictureDiskCache::LoadTexture(uint64_t content, int width, int height, SDL_Renderer* renderer) const {
    if (!On()) return nullptr;
    Opened in;
    if (!in.Open(FileOf(content, width, height))) return nullptr;
    // Only a format the renderer takes as it is: a texture made from a surface of it holds the very same bytes.
    SDL_RendererInfo info{};
    const Uint32 format = in.header.format;
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, format) ==
            info.texture_formats + info.num_texture_formats)
        return nullptr;
    const int w = static_cast<int>(in.header.width), h = static_cast<int>(in.header.height);
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    const bool ok = in.Read([&](int y, int rows, const unsigned char* strip) {
        const SDL_Rect rect{0, y, w, rows};
        return SDL_UpdateTexture(t, &rect, strip, w * 4) == 0;
    });
    // Earlier strips may already be uploaded when a later one fails, so the half-filled texture is
    // destroyed.
    if (!ok) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    return t;
}

// Packs and writes before returning, and leaves the surface to the caller. The folder is measured
// each time, as there is no running total here.
void PictureDiskCache::Store(uint64_t content, int width, int height, const SDL_Surface& s) const {
    if (!On()) return;
    Write(content, width, height,
          {s.format->format, s.w, s.h, static_cast<const unsigned char*>(s.pixels), static_cast<size_t>(s.pitch)});
    if (Held() > maxBytes) Prune(maxBytes / 4 * 3);
}

// Takes over the surface and frees it on every path, also when nothing will be kept; the caller
// must not use it afterwards.
void PictureDiskCache::StoreLater(uint64_t content, int width, int height, SDL_Surface* surface) const {
    if (!surface) return;
    if (!On() || !Kept(surface->format->format)) {
        SDL_FreeSurface(surface);
        return;
    }
    Writer::Job job{content, width, height, surface->w, surface->h, surface->format->format, {}};
    const size_t row = static_cast<size_t>(surface->w) * 4;
    job.rows.resize(row * static_cast<size_t>(surface->h));
    // Drops the padding at the end of each surface row, so the Job's pitch is exactly width * 4,
    // as Run tells Write.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(job.rows.data() + row * static_cast<size_t>(y),
                    static_cast<const unsigned char*>(surface->pixels) + static_cast<size_t>(y) * static_cast<size_t>(surface->pitch),
                    row);
    SDL_FreeSurface(surface);
    // Made at the first picture, so a run that leaves none to it starts no thread.
    if (!writer) writer = std::make_unique<Writer>(*this);
    writer->Add(std::move(job));
}

// Returns the size of the file written, or 0 when nothing was kept, so that Run can add it to its
// total as it is.
uintmax_t PictureDiskCache::Write(uint64_t content, int width, int height, const Pixels& p) const {
    // The same limits as in Open: a file beyond them would be written and then refused at each
    // reading.
    if (!Kept(p.format) || p.width <= 0 || p.height <= 0 || p.width > 16384 || p.height > 16384) return 0;
    libdeflate_compressor* deflater = Compressor();
    if (!deflater) return 0;
    Header h;
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.width = static_cast<uint32_t>(p.width);
    h.height = static_cast<uint32_t>(p.height);
    h.format = p.format;
    h.strips = StripsOf(h.height);
    const size_t row = static_cast<size_t>(p.width) * 4;
    // The whole file is made in memory, then written at once.
    std::vector<uint32_t> sizes(h.strips);
    std::vector<unsigned char> packed, strip(row * STRIP_ROWS);
    for (uint32_t s = 0; s < h.strips; ++s) {
        const int y = static_cast<int>(s) * STRIP_ROWS;
        const int rows = std::min(STRIP_ROWS, p.height - y);
        for (int r = 0; r < rows; ++r)
            std::memcpy(strip.data() + row * static_cast<size_t>(r), p.rows + static_cast<size_t>(y + r) * p.pitch, row);
        const size_t raw = row * static_cast<size_t>(rows);
        const size_t used = packed.size();
        // Grows by the worst case for this strip, then shrinks to what it took: with 1000 bytes
        // used and a bound of 500, a strip of 200 leaves 1200.
        packed.resize(used + libdeflate_zlib_compress_bound(deflater, raw));
        const size_t n = libdeflate_zlib_compress(deflater, strip.data(), raw, packed.data() + used, packed.size() - used);
        if (n == 0) return 0;
        packed.resize(used + n);
        sizes[s] = static_cast<uint32_t>(n);
    }

    const auto file = FileOf(content, width, height);
    // The process id and the counter keep two processes, or two threads of this one, from writing
    // into the same temporary file.
    const auto temporary = file.string() + fmt::format(".{}.{}.tmp", ::getpid(), temporaries++);
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return 0;
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1 &&
              std::fwrite(sizes.data(), sizeof(uint32_t), sizes.size(), f) == sizes.size() &&
              std::fwrite(packed.data(), 1, packed.size(), f) == packed.size();
    // Closing flushes the last buffered bytes and can fail on a full disk, so its result counts.
    // It stands first in the condition so that the file is closed even after a failed write.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    // A rename within one folder replaces the old file in one step, so a reader finds either the
    // earlier file or the complete new one, not a part.
    if (ok) std::filesystem::rename(temporary, file, ec);
    if (!ok || ec) {
        std::filesystem::remove(temporary, ec);
        return 0;
    }
    return sizeof h + sizes.size() * sizeof(uint32_t) + packed.size();
}

// Counts whatever regular files lie in the folder, temporaries included; a folder that cannot be
// listed counts as 0.
uintmax_t PictureDiskCache::Held() const {
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
        if (e.is_regular_file(ec)) total += e.file_size(ec);
    return total;
}

uintmax_t PictureDiskCache::Prune(uintmax_t keep) const {
    struct File {
        timespec used;
        uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<File> files;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        // Asks stat directly because std::filesystem does not give access times. Subfolders are
        // skipped, as are files that vanished since they were listed.
        struct stat st{};
        if (::stat(e.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        files.push_back({st.st_atim, static_cast<uintmax_t>(st.st_size), e.path()});
        total += files.back().size;
    }
    std::sort(files.begin(), files.end(), [](const File& a, const File& b) {
        // Oldest use first; nanoseconds decide only within the same second.
        return a.used.tv_sec != b.used.tv_sec ? a.used.tv_sec < b.used.tv_sec : a.used.tv_nsec < b.used.tv_nsec;
    });
    for (const File& f : files) {
        if (total <= keep) break;
        // Subtracts only what was really removed, so the result is what remains. Files of 40, 30
        // and 30, oldest first, with 75 to keep: 100 drops to 60 after the first and the loop
        // stops.
        if (std::filesystem::remove(f.path, ec)) total -= f.size;
    }
    return total;
}

}  // namespace engine
