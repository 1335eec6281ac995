/*
 * Turns strings into SDL textures and keeps them for reuse between frames. A request first looks
 * for a texture made with exactly the same settings; on a miss it takes an open font, whose file
 * is searched for in the assets and then the system folders, renders the text in white and stores
 * the result. The frame counter ties lookups to expiry: each lookup stamps its entry, and the end
 * of a frame advances the counter and drops entries whose stamp is too old. Textures belong to the
 * cache, so callers only borrow them.
 */
#include "engine/backend/TextTextures.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <vector>

namespace engine {

TextTextures::~TextTextures() {
    // The renderer must still exist at this point, because SDL frees a renderer's textures along
    // with it.
    Clear();
    // A display size that fell back to the body face shares its font: close each font once.
    std::set<TTF_Font*> open;
    for (auto& [key, f] : fonts) open.insert(f);
    for (TTF_Font* f : open) TTF_CloseFont(f);
}

// Fonts and counters survive, so texts can be rendered again at once, but pointers handed out by
// Get() dangle after this.
void TextTextures::Clear() {
    for (auto& [key, e] : entries) SDL_DestroyTexture(e.texture);
    entries.clear();
}

std::string TextTextures::FontFile(FontFace face, bool bold) {
    namespace fs = std::filesystem;
    const bool display = face == FontFace::Display;
    const std::string name = display ? (bold ? "OldStandard-Bold.ttf" : "OldStandard-Regular.ttf")
                                     : (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    // Candidates are tried in the order they are added, so a font in the assets wins over an
    // installed one.
    std::vector<fs::path> candidates{fs::path(Assets::PathOf("fonts")) / name};
    // The freedesktop data folders, where font packages install.
    const char* env = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts as unset, as the freedesktop rules ask.
    std::stringstream dirs(env && *env ? env : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (const char* sub : {display ? "fonts/truetype/fonts-oldstandard" : "fonts/truetype/dejavu", "fonts/TTF",
                                display ? "fonts/oldstandard" : "fonts/dejavu", "fonts/truetype"})
            if (!dir.empty()) candidates.push_back(fs::path(dir) / sub / name);
    // The error_code overload makes a folder that cannot be examined count as absent instead of
    // throwing.
    for (const auto& c : candidates)
        if (std::error_code ec; fs::exists(c, ec)) return c.string();
    return {};
}

TTF_Font* TextTextures::Font(int pixelSize, FontFace face, bool bold) {
    const auto key = std::make_tuple(pixelSize, face, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string file = FontFile(face, bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font && face == FontFace::Display) {
        if (!displayMissingLogged)
            Log::Error("cannot open the Old Standard display font{}: {}; titles use DejaVu Sans", bold ? " (bold)" : "",
                       file.empty() ? "not installed" : TTF_GetError());
        displayMissingLogged = true;
        // The recursion is one level deep, since the body face skips this branch. Storing the
        // result under the display key too spares later calls the failed search; a null result is
        // not stored, so the next call searches again.
        font = Font(pixelSize, FontFace::Body, bold);
        if (font) fonts[key] = font;
        return font;
    }
    if (!font) {
        if (!fontMissingLogged)
            Log::Error("cannot open the DejaVu Sans font{}: {}", bold ? " (bold)" : "", file.empty() ? "not installed" : TTF_GetError());
        fontMissingLogged = true;
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

const TextTextures::Entry* TextTextures::Get(const std::string& text, int pixelSize, FontFace face, bool bold, int wrapWidth,
                                             HAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    // Clamped before the key is built, so sizes 600 and 512 share one entry. Negative wrap widths
    // likewise become 0.
    pixelSize = std::min(pixelSize, 512);
    const auto key = std::make_tuple(text, pixelSize, face, bold, std::max(0, wrapWidth), static_cast<int>(align));
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, face, bold);
    if (!font) return nullptr;
    // Alignment is state of the font, which texts of differing alignment share, so it is set
    // before every rendering.
    TTF_SetFontWrappedAlign(font, align == HAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    // Counts attempts, including those that yield no surface or texture.
    ++renders;
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Entry e{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Map nodes do not move, so the returned pointer survives later insertions and lasts until
    // EndFrame() or Clear() removes the entry.
    return &entries.emplace(key, e).first->second;
}

// With a limit of 120, a text last fetched at frame 10 is kept at frame 130 (130 - 10 is not above
// 120) and dropped at 131.
void TextTextures::EndFrame() {
    ++frame;
    for (auto it = entries.begin(); it != entries.end();) {
        if (frame - it->second.lastUsed > KEEP_UNUSED_FRAMES) {
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

std::string TextTextures::Describe(SDL_Texture* texture) const {
    for (const auto& [key, e] : entries) {
        if (e.texture != texture) continue;
        const auto& [text, px, face, bold, wrap, align] = key;
        const auto a = static_cast<HAlign>(align);
        // Must match the mapping in Get(), or the description would give another layout than the
        // texture has.
        const int ttfAlign = a == HAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                             : a == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                   : TTF_WRAPPED_ALIGN_RIGHT;
        std::string escaped;
        // Backslashes are doubled so that a typed backslash followed by n stays distinct from a
        // line break, and the text fits on one line.
        for (const char c : text) escaped += c == '\n' ? std::string("\\n") : c == '\\' ? std::string("\\\\") : std::string(1, c);
        return "text " + std::to_string(px) + " " + std::to_string(wrap) + " " + std::to_string(ttfAlign) + " " +
               FontFile(face, bold) + "\t" + escaped;
    }
    return {};
}

}  // namespace engine
