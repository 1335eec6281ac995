#pragma once
// A frame the game wrote as a draw list (the automation command draw-list), made again with SDL alone: its pictures
// rasterised at the recorded sizes (or read from the game's picture cache, as the game reads them), its texts
// rendered with the recorded fonts, then the same copies and fills replayed. The bare program and the synthetic
// scene's benchmark draw with it, so their side of a pair draws exactly the frame the game drew.
#include "engine/backend/PictureDiskCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace bare {


inline std::string Unescape(const std::string& s) {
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
inline bool PngSize(const std::vector<char>& bytes, int& w, int& h) {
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

    // One line of the list after its "screen W H": a texture is made at once, a draw line kept for each frame.
    void Take(const std::string& line) {
        if (line.rfind("picture ", 0) == 0 || line.rfind("image ", 0) == 0 || line.rfind("text ", 0) == 0) {
            if (!Define(line)) std::fprintf(stderr, "cannot make: %s\n", line.c_str());
        } else if (!line.empty()) {
            ops.push_back(line);
        }
    }
    void Frame() {
        for (const auto& op : ops) Draw(op);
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


}  // namespace bare
