#include "engine/backend/TextTextures.h"

#include "engine/core/Assets.h"
#include "engine/log/Log.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

namespace engine {

TextTextures::~TextTextures() {
    Clear();
    for (auto& [key, f] : fonts) TTF_CloseFont(f);
}

void TextTextures::Clear() {
    for (auto& [key, e] : entries) SDL_DestroyTexture(e.texture);
    entries.clear();
}

std::string TextTextures::FontFile(bool bold) {
    namespace fs = std::filesystem;
    const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    std::vector<fs::path> candidates{fs::path(Assets::PathOf("fonts")) / name};
    // The freedesktop data folders, where font packages install.
    const char* env = std::getenv("XDG_DATA_DIRS");
    std::stringstream dirs(env && *env ? env : "/usr/local/share:/usr/share");
    for (std::string dir; std::getline(dirs, dir, ':');)
        for (const char* sub : {"fonts/truetype/dejavu", "fonts/TTF", "fonts/dejavu", "fonts/truetype"})
            if (!dir.empty()) candidates.push_back(fs::path(dir) / sub / name);
    for (const auto& c : candidates)
        if (std::error_code ec; fs::exists(c, ec)) return c.string();
    return {};
}

TTF_Font* TextTextures::Font(int pixelSize, bool bold) {
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string file = FontFile(bold);
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixelSize);
    if (!font) {
        if (!fontMissingLogged)
            Log::Error("cannot open the DejaVu Sans font{}: {}", bold ? " (bold)" : "", file.empty() ? "not installed" : TTF_GetError());
        fontMissingLogged = true;
        return nullptr;
    }
    fonts[key] = font;
    return font;
}

const TextTextures::Entry* TextTextures::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, HAlign align) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 512);
    const auto key = std::make_tuple(text, pixelSize, bold, std::max(0, wrapWidth), static_cast<int>(align));
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = frame;
        return &it->second;
    }
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return nullptr;
    TTF_SetFontWrappedAlign(font, align == HAlign::Left ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == HAlign::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                            : TTF_WRAPPED_ALIGN_RIGHT);
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                          static_cast<Uint32>(std::max(0, wrapWidth)));
    ++renders;
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    Entry e{texture, surface->w, surface->h, frame};
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &entries.emplace(key, e).first->second;
}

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

}  // namespace engine
