// The bare SDL program the benchmarks compare the game with: it links SDL alone (no engine, no game), reads a draw
// list the game wrote for one of its frames (the automation command draw-list) and makes the same pictures and
// texts with the same SDL calls: SVGs rasterised at the recorded sizes, texts rendered with the recorded fonts,
// then the same copies and fills on a software renderer (in a window, the one the game would pick for it). So it
// shows what drawing that frame costs without the engine, in time and in memory.
//
//   BareDraw LIST [--frames N] [--png FILE] [--window] [--kept DIR]
// Draws N frames (default 1) into a surface (or a window on the current video driver with --window), writes the
// last one to FILE, and prints "bare: first frame S s, frame S s, textures N, peak M MiB". With --kept, pictures are
// read from the game's picture cache in DIR as the game reads them (and rasterised and kept there on a miss), so a
// start with kept pictures is compared with the same work.
#include "bench/bare/DrawListReplay.h"
#include "engine/backend/PictureDiskCache.h"
#include "engine/backend/PngWriter.h"
#include "engine/backend/WindowRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// steady_clock does not jump when the system time is set, so the difference of two readings is a
// true duration; a single reading means nothing by itself.
double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

}  // namespace

int main(int argc, char** argv) {
    const double start = Now();
    if (argc < 2) {
        std::fprintf(stderr, "usage: BareDraw LIST [--frames N] [--png FILE] [--window]\n");
        return 2;
    }
    int frames = 1;
    std::string png;
    bool windowed = false;
    std::string keptFolder;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc) frames = std::max(1, std::atoi(argv[++i]));
        else if (!std::strcmp(argv[i], "--png") && i + 1 < argc) png = argv[++i];
        else if (!std::strcmp(argv[i], "--window")) windowed = true;
        else if (!std::strcmp(argv[i], "--kept") && i + 1 < argc) keptFolder = argv[++i];
    }
    std::ifstream list(argv[1]);
    std::string line;
    int w = 0, h = 0;
    if (!std::getline(list, line) || std::sscanf(line.c_str(), "screen %d %d", &w, &h) != 2) {
        std::fprintf(stderr, "%s: not a draw list\n", argv[1]);
        return 2;
    }
    if (SDL_Init(windowed ? SDL_INIT_VIDEO : 0) != 0 || TTF_Init() != 0) return 1;
    SDL_Window* window = nullptr;
    SDL_Surface* target = nullptr;
    bare::Bare bare;
    if (windowed) {
        window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, 0);
        std::string which;  // the game's choice of renderer for a window
        bare.renderer = window ? engine::WindowRenderer::Create(window, which) : nullptr;
    } else {
        target = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bare.renderer = SDL_CreateSoftwareRenderer(target);
    }
    if (!bare.renderer) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_SetRenderDrawBlendMode(bare.renderer, SDL_BLENDMODE_BLEND);
    const engine::PictureDiskCache kept{std::filesystem::path(keptFolder)};  // off without --kept
    if (kept.On()) bare.kept = &kept;
    while (std::getline(list, line)) bare.Take(line);
    double firstFrame = 0, t0 = 0;
    for (int f = 0; f < frames; ++f) {
        if (f == 1) t0 = Now();
        if (window) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
        }
        for (const auto& op : bare.ops) bare.Draw(op);
        if (window) SDL_RenderPresent(bare.renderer);
        if (f == 0) firstFrame = Now() - start;
    }
    const double perFrame = frames > 1 ? (Now() - t0) / (frames - 1) : 0;
    if (!png.empty()) {
        std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
        std::string error;
        if (SDL_RenderReadPixels(bare.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0 ||
            !engine::PngWriter::Write(png, pixels.data(), w, h, w * 4, error))
            std::fprintf(stderr, "cannot write %s: %s\n", png.c_str(), error.c_str());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("bare: first frame %.6f s, frame %.6f s, textures %zu, peak %.1f MiB\n", firstFrame, perFrame,
                bare.textures.size(), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
