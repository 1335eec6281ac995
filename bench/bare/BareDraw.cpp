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

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string Unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            ++i;
            out += s[i] == 'n' ? '\n' : s[i];
        } else {
            out += s[i];
        }
    }
    return out;
}

// The natural size of a PNG file, from its header; false when it is not a PNG.
bool PngSize(const std::vector<char>& bytes, int& w, int& h) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 1, "PNG", 3) != 0) return false;
    auto be = [&](size_t at) {
        return static_cast<int>((static_cast<unsigned char>(bytes[at]) << 24) | (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                                (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]));
    };
    w = be(16), h = be(20);
    return w > 0 && h > 0;
}

struct Bare {
    SDL_Renderer* renderer = nullptr;
    const engine::PictureDiskCache* kept = nullptr;
    std::map<int, SDL_Texture*> textures;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::vector<std::string> ops;  // the frame's draw lines, replayed each frame

    SDL_Texture* Finish(SDL_Surface* s, bool linear) {
        if (!s) return nullptr;
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, s);
        SDL_FreeSurface(s);
        return Dress(t, linear);
    }
    SDL_Texture* Dress(SDL_Texture* t, bool linear) {
        if (!t) return nullptr;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        if (linear) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        return t;
    }

    // A texture line: "picture ID W H FILE", "image ID FILE" or "text ID PX WRAP ALIGN FONT<tab>TEXT".
    bool Define(const std::string& line) {
        std::istringstream in(line);
        std::string kind;
        int id = 0;
        in >> kind >> id;
        if (kind == "picture") {
            int w = 0, h = 0;
            std::string file;
            in >> w >> h >> std::ws;
            std::getline(in, file);
            std::ifstream f(file, std::ios::binary);
            const std::vector<char> bytes(std::istreambuf_iterator<char>(f), {});
            const uint64_t key = engine::PictureDiskCache::ContentKey({bytes.data(), bytes.size()});
            if (kept)
                if (SDL_Texture* t = kept->LoadTexture(key, w, h, renderer)) {
                    textures[id] = Dress(t, true);
                    return true;
                }
            SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
            SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
            SDL_RWclose(rw);
            if (kept && s) kept->Store(key, w, h, *s);
            textures[id] = Finish(s, true);
        } else if (kind == "image") {
            std::string file;
            in >> std::ws;
            std::getline(in, file);
            std::ifstream f(file, std::ios::binary);
            const std::vector<char> bytes(std::istreambuf_iterator<char>(f), {});
            const uint64_t key = engine::PictureDiskCache::ContentKey({bytes.data(), bytes.size()});
            int w = 0, h = 0;
            const bool png = PngSize(bytes, w, h);
            if (kept && png)
                if (SDL_Texture* t = kept->LoadTexture(key, w, h, renderer)) {
                    textures[id] = Dress(t, true);
                    return true;
                }
            SDL_Surface* s = IMG_Load(file.c_str());
            if (kept && png && s) kept->Store(key, w, h, *s);
            textures[id] = Finish(s, true);
        } else if (kind == "text") {
            int px = 0, wrap = 0, align = 0;
            std::string rest;
            in >> px >> wrap >> align >> std::ws;
            std::getline(in, rest);
            const size_t tab = rest.find('\t');
            const std::string font = rest.substr(0, tab), text = Unescape(rest.substr(tab + 1));
            TTF_Font*& f = fonts[{font, px}];
            if (!f) f = TTF_OpenFont(font.c_str(), px);
            if (!f) return false;
            TTF_SetFontWrappedAlign(f, align);
            textures[id] = Finish(TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), {255, 255, 255, 255},
                                                                 static_cast<Uint32>(wrap)), false);
        } else {
            return false;
        }
        return textures[id] != nullptr;
    }

    void Draw(const std::string& line) {
        std::istringstream in(line);
        std::string op;
        in >> op;
        if (op == "clear") {
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
        } else if (op == "clip") {
            SDL_Rect r;
            in >> r.x >> r.y >> r.w >> r.h;
            SDL_RenderSetClipRect(renderer, &r);
        } else if (op == "unclip") {
            SDL_RenderSetClipRect(renderer, nullptr);
        } else if (op == "fill") {
            SDL_Rect r;
            int c[4], blend = 0;
            in >> r.x >> r.y >> r.w >> r.h >> c[0] >> c[1] >> c[2] >> c[3] >> blend;
            SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]), static_cast<Uint8>(c[2]),
                                   static_cast<Uint8>(c[3]));
            SDL_SetRenderDrawBlendMode(renderer, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
            SDL_RenderFillRect(renderer, &r);
        } else if (op == "copy" || op == "copyex" || op == "copyexf") {
            int id = 0, c[4], flip = 0;
            SDL_Rect src;
            float d[4];
            double angle = 0;
            in >> id >> src.x >> src.y >> src.w >> src.h >> d[0] >> d[1] >> d[2] >> d[3];
            if (op != "copy") in >> angle >> flip;
            in >> c[0] >> c[1] >> c[2] >> c[3];
            SDL_Texture* t = textures[id];
            if (!t) return;
            SDL_SetTextureColorMod(t, static_cast<Uint8>(c[0]), static_cast<Uint8>(c[1]), static_cast<Uint8>(c[2]));
            SDL_SetTextureAlphaMod(t, static_cast<Uint8>(c[3]));
            const SDL_Rect* s = src.w > 0 ? &src : nullptr;
            const SDL_Rect di{static_cast<int>(d[0]), static_cast<int>(d[1]), static_cast<int>(d[2]), static_cast<int>(d[3])};
            const SDL_FRect df{d[0], d[1], d[2], d[3]};
            if (op == "copy") SDL_RenderCopy(renderer, t, s, &di);
            else if (op == "copyex") SDL_RenderCopyEx(renderer, t, s, &di, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
            else SDL_RenderCopyExF(renderer, t, s, &df, angle, nullptr, static_cast<SDL_RendererFlip>(flip));
        }
    }
};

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
    Bare bare;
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
    while (std::getline(list, line)) {
        if (line.rfind("picture ", 0) == 0 || line.rfind("image ", 0) == 0 || line.rfind("text ", 0) == 0) {
            if (!bare.Define(line)) std::fprintf(stderr, "cannot make: %s\n", line.c_str());
        } else if (!line.empty()) {
            bare.ops.push_back(line);
        }
    }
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
