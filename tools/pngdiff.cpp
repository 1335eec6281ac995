// Compares pictures pixel by pixel: two PNG files, or every PNG of one folder with the same name in another.
// Prints one line per picture and exits 0 only when all are identical, so a change that must not alter what the
// player sees can be checked against screenshots taken before it.
// Usage: pngdiff [--colour-only] A B  (files or folders); --colour-only ignores alpha, which an opaque screen never
// shows.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

SDL_Surface* LoadArgb(const fs::path& file) {
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    return s;
}

// Pixels that differ, or -1 when a file cannot be read or the sizes differ (the reason in `why`).
long Differences(const fs::path& a, const fs::path& b, bool colourOnly, std::string& why) {
    SDL_Surface* sa = LoadArgb(a);
    SDL_Surface* sb = LoadArgb(b);
    long diff = -1;
    if (!sa || !sb) why = std::string("cannot read: ") + IMG_GetError();
    else if (sa->w != sb->w || sa->h != sb->h)
        why = "sizes differ: " + std::to_string(sa->w) + "x" + std::to_string(sa->h) + " and " + std::to_string(sb->w) +
              "x" + std::to_string(sb->h);
    else {
        diff = 0;
        const Uint32 mask = colourOnly ? 0x00ffffffu : 0xffffffffu;
        for (int y = 0; y < sa->h; ++y) {
            const auto* ra = static_cast<const Uint32*>(sa->pixels) + y * (sa->pitch / 4);
            const auto* rb = static_cast<const Uint32*>(sb->pixels) + y * (sb->pitch / 4);
            for (int x = 0; x < sa->w; ++x) diff += ((ra[x] ^ rb[x]) & mask) != 0;
        }
    }
    SDL_FreeSurface(sa);
    SDL_FreeSurface(sb);
    return diff;
}

}  // namespace

int main(int argc, char** argv) {
    const bool colourOnly = argc == 4 && !std::strcmp(argv[1], "--colour-only");
    if (argc != 3 && !colourOnly) {
        std::fprintf(stderr, "usage: pngdiff [--colour-only] A B   (two PNG files, or two folders of PNG files)\n");
        return 2;
    }
    argv += colourOnly;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 2;
    }
    std::vector<std::pair<fs::path, fs::path>> pairs;
    const fs::path a = argv[1], b = argv[2];
    if (fs::is_directory(a)) {
        for (const auto& e : fs::directory_iterator(a))
            if (e.path().extension() == ".png") pairs.emplace_back(e.path(), b / e.path().filename());
        std::sort(pairs.begin(), pairs.end());
        if (pairs.empty()) {
            std::fprintf(stderr, "no PNG files in %s\n", a.string().c_str());
            return 2;
        }
    } else {
        pairs.emplace_back(a, b);
    }
    int different = 0;
    for (const auto& [fa, fb] : pairs) {
        std::string why;
        const long d = Differences(fa, fb, colourOnly, why);
        if (d == 0) {
            std::printf("same     %s\n", fa.filename().string().c_str());
            continue;
        }
        ++different;
        if (d > 0) std::printf("DIFFERS  %s: %ld pixels\n", fa.filename().string().c_str(), d);
        else std::printf("DIFFERS  %s: %s\n", fa.filename().string().c_str(), why.c_str());
    }
    std::printf("%zu pictures, %d different\n", pairs.size(), different);
    IMG_Quit();
    SDL_Quit();
    return different == 0 ? 0 : 1;
}
