/*
 * Writes 32-bit pixels to disk behind a checksummed header and reads them back as a surface or a
 * texture. Store and both readers pass the picture through Check row by row, so the sum made on
 * writing can be made again on reading, and a mismatch counts as a miss. StoreLater queues
 * surfaces for a Writer thread that calls Store, with a mutex guarding the queue between them. The
 * constructor makes the folder and prunes it before anything is read or written.
 */
#include "engine/backend/PictureDiskCache.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <fmt/format.h>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

// Both readers compare this first, so changing it together with the file layout turns files of the
// old layout into misses.
constexpr char MAGIC[8] = {'H', 'H', 'P', 'I', 'C', 'T', '0', '2'};

// The file: magic, width, height, pixel format, pixel checksum, then the rows without padding.
struct Header {
    char magic[8];
    // `reserved` fills the four bytes that would otherwise be padding before the 8-byte `check`: 8
    // + 16 + 8 makes 32 bytes, all with a set value when written raw.
    uint32_t width = 0, height = 0, format = 0, reserved = 0;
    uint64_t check = 0;
};

constexpr uint64_t CHECK_START = 0x9e3779b97f4a7c15ull;
constexpr uint64_t MIX = 0xff51afd7ed558ccdull;  // odd: multiplying by it changes any change

// `by` must be 1 to 63, since 0 would shift by the full 64 bits, which is undefined.
uint64_t Rotate(uint64_t v, int by) { return (v << by) | (v >> (64 - by)); }

// A checksum of one row of 32-bit pixels, folded into `h`: four lanes of words, each word xored in and multiplied,
// so the lanes run side by side and the sum costs little next to reading the row; any one changed word shows.
uint64_t Check(uint64_t h, const unsigned char* row, size_t bytes) {
    uint64_t lane[4] = {CHECK_START, CHECK_START ^ 1, CHECK_START ^ 2, CHECK_START ^ 3};
    size_t i = 0;
    // A row of 10 pixels, 40 bytes, takes one pass here and leaves two words for the loop below.
    // The copy through memcpy allows rows that are not aligned to 8 bytes.
    for (; i + 32 <= bytes; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t w;
            std::memcpy(&w, row + i + 8 * k, 8);
            lane[k] = (lane[k] ^ w) * MIX;
        }
    for (; i + 4 <= bytes; i += 4) {
        uint32_t w;
        std::memcpy(&w, row + i, 4);
        lane[0] = (lane[0] ^ w) * MIX;
    }
    const uint64_t folded = lane[0] ^ Rotate(lane[1], 16) ^ Rotate(lane[2], 32) ^ Rotate(lane[3], 48);
    // The sum so far goes into the next, so rows must be fed in the order they were written.
    return (h ^ folded ^ (folded >> 29)) * MIX;
}

std::atomic<unsigned> temporaries{0};  // numbers this process's temporary files apart

}  // namespace

// One thread writing the surfaces left to it in turn; at its end it writes what is left, then stops.
struct PictureDiskCache::Writer {
    // A queued job owns its surface until Run has stored and freed it.
    struct Job {
        uint64_t content;
        int width, height;
        SDL_Surface* surface;
    };
    explicit Writer(const PictureDiskCache& cache) : thread([this, &cache] { Run(cache); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex);
            stop = true;
        }
        wake.notify_one();
        thread.join();
    }
    void Add(Job job) {
        {
            std::lock_guard lock(mutex);
            jobs.push_back(job);
        }
        wake.notify_one();
    }
    void Run(const PictureDiskCache& cache) {
        std::unique_lock lock(mutex);
        for (;;) {
            // The condition is tested under the lock, so a job added or a stop set before the wait
            // begins is not missed.
            wake.wait(lock, [this] { return stop || !jobs.empty(); });
            if (jobs.empty()) return;  // stopping, and nothing is left
            const Job job = jobs.front();
            jobs.pop_front();
            // Unlocked during the disk work, so Add does not wait for a write to finish.
            lock.unlock();
            cache.Store(job.content, job.width, job.height, *job.surface);
            SDL_FreeSurface(job.surface);
            lock.lock();
        }
    }

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    bool stop = false;
    std::thread thread;  // last: it starts once the rest is made
};

// The writer goes first because its thread still reads `folder` through Store until the join
// returns.
PictureDiskCache::~PictureDiskCache() { writer.reset(); }

// Ownership of the surface passes here on every path, so the caller must not touch it afterwards.
// The writer is made without a lock, so calls on one cache must come from one thread.
void PictureDiskCache::StoreLater(uint64_t content, int width, int height, SDL_Surface* surface) const {
    if (!surface) return;
    if (!On()) {
        SDL_FreeSurface(surface);
        return;
    }
    if (!writer) writer = std::make_unique<Writer>(*this);
    writer->Add({content, width, height, surface});
}

PictureDiskCache::PictureDiskCache(std::filesystem::path f) : folder(std::move(f)) {
    if (!On()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // An empty folder makes On() false, which turns later loads into misses and stores into
    // no-ops.
    if (ec) folder.clear();  // cannot keep anything: rasterise every run
    else Prune();
}

uint64_t PictureDiskCache::ContentKey(std::string_view bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (const char c : bytes) {
        // The cast keeps bytes of 0x80 and above from being sign-extended where char is signed, so
        // the key does not depend on the platform's char.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ull;
    }
    return h ^ bytes.size();
}

// The name holds the size asked for, while the header holds the size of the surface itself.
// Content 0xab at 64 by 32 gives 00000000000000ab-64x32.pix.
std::filesystem::path PictureDiskCache::FileOf(uint64_t content, int width, int height) const {
    return folder / fmt::format("{:016x}-{}x{}.pix", content, width, height);
}

SDL_Surface* PictureDiskCache::Load(uint64_t content, int width, int height) const {
    if (!On()) return nullptr;
    FILE* f = std::fopen(FileOf(content, width, height).c_str(), "rb");
    if (!f) return nullptr;
    Header h;
    SDL_Surface* s = nullptr;
    // The header is checked before anything is allocated from it: the limit on each side bounds
    // the memory a damaged file can ask for, and the format must have four bytes per pixel for the
    // row size below to hold.
    if (std::fread(&h, sizeof h, 1, f) == 1 && !std::memcmp(h.magic, MAGIC, sizeof MAGIC) && h.width > 0 &&
        h.height > 0 && h.width <= 16384 && h.height <= 16384 && SDL_BITSPERPIXEL(h.format) == 32 &&
        SDL_BYTESPERPIXEL(h.format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(h.format))
        s = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(h.width), static_cast<int>(h.height), 32, h.format);
    bool ok = s != nullptr;
    const size_t row = static_cast<size_t>(h.width) * 4;
    uint64_t check = CHECK_START;
    for (int y = 0; ok && y < static_cast<int>(h.height); ++y) {
        // Rows are placed by the surface's pitch, which may be wider than the packed rows in the
        // file.
        auto* p = static_cast<unsigned char*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
        ok = std::fread(p, 1, row, f) == row;
        check = Check(check, p, row);
    }
    // A file with bytes left over is refused just like a short one.
    ok = ok && std::fgetc(f) == EOF && check == h.check;
    std::fclose(f);
    if (!ok) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    return s;
}

// Strips go to the texture before the checksum is complete, so the texture is handed out only
// after the final comparison and destroyed if that fails.
SDL_Texture* PictureDiskCache::LoadTexture(uint64_t content, int width, int height, SDL_Renderer* renderer) const {
    if (!On()) return nullptr;
    FILE* f = std::fopen(FileOf(content, width, height).c_str(), "rb");
    if (!f) return nullptr;
    Header h;
    bool ok = std::fread(&h, sizeof h, 1, f) == 1 && !std::memcmp(h.magic, MAGIC, sizeof MAGIC) && h.width > 0 &&
              h.height > 0 && h.width <= 16384 && h.height <= 16384 && SDL_BITSPERPIXEL(h.format) == 32 &&
              SDL_BYTESPERPIXEL(h.format) == 4 && !SDL_ISPIXELFORMAT_INDEXED(h.format);
    // Only a format the renderer takes as it is: a texture made from a surface of it holds the very same bytes.
    SDL_RendererInfo info{};
    ok = ok && SDL_GetRendererInfo(renderer, &info) == 0 &&
         std::find(info.texture_formats, info.texture_formats + info.num_texture_formats, h.format) !=
             info.texture_formats + info.num_texture_formats;
    SDL_Texture* t = ok ? SDL_CreateTexture(renderer, h.format, SDL_TEXTUREACCESS_STATIC, static_cast<int>(h.width),
                                            static_cast<int>(h.height))
                        : nullptr;
    ok = t != nullptr;
    constexpr int STRIP_ROWS = 64;
    const size_t row = static_cast<size_t>(h.width) * 4;
    std::vector<unsigned char> strip(ok ? row * STRIP_ROWS : 0);
    uint64_t check = CHECK_START;
    for (int y = 0; ok && y < static_cast<int>(h.height); y += STRIP_ROWS) {
        // A picture 100 rows high is read as 64 rows and then 36.
        const int rows = std::min(STRIP_ROWS, static_cast<int>(h.height) - y);
        ok = std::fread(strip.data(), 1, row * static_cast<size_t>(rows), f) == row * static_cast<size_t>(rows);
        if (!ok) break;
        // Still summed one row at a time, because Check restarts its lanes for each call and a
        // whole strip would give another sum than Store wrote.
        for (int r = 0; r < rows; ++r) check = Check(check, strip.data() + row * static_cast<size_t>(r), row);
        const SDL_Rect rect{0, y, static_cast<int>(h.width), rows};
        ok = SDL_UpdateTexture(t, &rect, strip.data(), static_cast<int>(row)) == 0;
    }
    ok = ok && std::fgetc(f) == EOF && check == h.check;
    std::fclose(f);
    if (!ok && t) {
        SDL_DestroyTexture(t);
        t = nullptr;
    }
    return t;
}

void PictureDiskCache::Store(uint64_t content, int width, int height, const SDL_Surface& s) const {
    const Uint32 format = s.format->format;
    // The same format test as the readers make; a file of another format would only ever be a
    // miss.
    if (!On() || SDL_BITSPERPIXEL(format) != 32 || SDL_BYTESPERPIXEL(format) != 4 || SDL_ISPIXELFORMAT_INDEXED(format)) return;
    const auto file = FileOf(content, width, height);
    // The process id separates parallel runs and the counter separates writes within one. The file
    // sits in the same folder as its target, so the rename stays on one file system.
    const auto temporary = file.string() + fmt::format(".{}.{}.tmp", ::getpid(), temporaries++);
    FILE* f = std::fopen(temporary.c_str(), "wb");
    if (!f) return;
    Header h;
    std::memcpy(h.magic, MAGIC, sizeof MAGIC);
    h.width = static_cast<uint32_t>(s.w);
    h.height = static_cast<uint32_t>(s.h);
    h.format = s.format->format;
    const size_t row = static_cast<size_t>(s.w) * 4;
    h.check = CHECK_START;
    // A first pass over the pixels, since the header with the sum is written ahead of them.
    for (int y = 0; y < s.h; ++y)
        h.check = Check(h.check, static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch), row);
    bool ok = std::fwrite(&h, sizeof h, 1, f) == 1;
    for (int y = 0; ok && y < s.h; ++y)
        ok = std::fwrite(static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * static_cast<size_t>(s.pitch),
                         1, row, f) == row;
    // The close comes first in the expression so it happens even after a failed write; it can also
    // fail itself when the last buffered bytes do not reach the disk.
    ok = std::fclose(f) == 0 && ok;
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, file, ec);
    if (!ok || ec) std::filesystem::remove(temporary, ec);
}

// Goes by the time of writing, which reading does not change, so a picture in daily use can still
// be the oldest. Temporary files left by a killed run count and go like the others.
void PictureDiskCache::Prune() const {
    struct Kept {
        std::filesystem::file_time_type written;
        uintmax_t size;
        std::filesystem::path path;
    };
    std::vector<Kept> files;
    uintmax_t total = 0;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(folder, ec)) {
        if (!e.is_regular_file(ec)) continue;
        files.push_back({e.last_write_time(ec), e.file_size(ec), e.path()});
        total += files.back().size;
    }
    if (total <= MAX_BYTES) return;
    // Oldest first, down to half the limit, so a run does not prune again at once.
    std::sort(files.begin(), files.end(), [](const Kept& a, const Kept& b) { return a.written < b.written; });
    for (const Kept& k : files) {
        if (total <= MAX_BYTES / 2) break;
        // Only a file really removed lowers the total; otherwise the loop moves on to the next
        // oldest.
        if (std::filesystem::remove(k.path, ec)) total -= k.size;
    }
}

}  // namespace engine
