#pragma once
// Rendered texts for one renderer, cached by content, size, face, weight, wrap width and alignment; texts unused for
// a while are dropped so changing counters do not pile up.
#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/ui/Text.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class TextTextures {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;  // white glyphs; tinted when drawn
        int width = 0, height = 0;       // pixels
        uint64_t lastUsed = 0;
    };
    enum class HAlign { Left, Center, Right };

    // Frames a text may go undrawn before its texture is dropped.
    static constexpr uint64_t KEEP_UNUSED_FRAMES = 120;

    explicit TextTextures(SDL_Renderer* renderer) : renderer(renderer) {}
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // The face's file (DejaVu Sans for the body, Old Standard for display; regular or bold) from assets/fonts/ or
    // the system's font folders; empty when absent.
    static std::string FontFile(FontFace face, bool bold);

    // The text rendered at `pixelSize`, broken at `wrapWidth` pixels (0: only at line breaks); nullptr for an
    // empty text or a missing body font (logged once). A missing display face falls back to the body face.
    const Entry* Get(const std::string& text, int pixelSize, FontFace face, bool bold, int wrapWidth, HAlign align);
    // Drops texts not drawn for KEEP_UNUSED_FRAMES frames.
    void EndFrame();
    void Clear();

    // How a texture of this cache was made, as a draw list line after its id: "text PX WRAP ALIGN FONT<tab>TEXT"
    // (ALIGN as SDL_ttf numbers it, line breaks in TEXT written \n); empty when it is not one of these.
    std::string Describe(SDL_Texture* texture) const;

    int Renders() const { return renders; }
    int Count() const { return static_cast<int>(entries.size()); }

private:
    TTF_Font* Font(int pixelSize, FontFace face, bool bold);

    SDL_Renderer* renderer;
    std::map<std::tuple<int, FontFace, bool>, TTF_Font*> fonts;
    std::map<std::tuple<std::string, int, FontFace, bool, int, int>, Entry> entries;
    uint64_t frame = 0;
    int renders = 0;
    bool fontMissingLogged = false;
    bool displayMissingLogged = false;
};

}  // namespace engine
