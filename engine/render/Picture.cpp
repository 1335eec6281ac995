#include "engine/render/Picture.h"

#include "engine/core/Assets.h"

#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace engine {
namespace {

bool ReadPngSize(const std::string& file, float& w, float& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char hdr[24] = {};
    if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
    auto be32 = [&](int o) { return (hdr[o] << 24) | (hdr[o + 1] << 16) | (hdr[o + 2] << 8) | hdr[o + 3]; };
    w = static_cast<float>(be32(16));
    h = static_cast<float>(be32(20));
    return w > 0 && h > 0;
}

bool ReadSvgSize(const std::string& file, float& w, float& h) {
    std::ifstream in(file, std::ios::binary);
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    static const std::regex viewBox(R"re(viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*")re");
    static const std::regex width(R"re(<svg[^>]*\swidth\s*=\s*"([\d.]+))re");
    static const std::regex height(R"re(<svg[^>]*\sheight\s*=\s*"([\d.]+))re");
    std::smatch m;
    if (std::regex_search(head, m, viewBox)) {
        w = std::stof(m[1]);
        h = std::stof(m[2]);
        return w > 0 && h > 0;
    }
    std::smatch mw, mh;
    if (std::regex_search(head, mw, width) && std::regex_search(head, mh, height)) {
        w = std::stof(mw[1]);
        h = std::stof(mh[1]);
        return w > 0 && h > 0;
    }
    return false;
}

std::string WithExtension(const std::string& path) {
    namespace fs = std::filesystem;
    if (fs::path(path).has_extension() && fs::exists(Assets::PathOf(path))) return path;
    for (const char* ext : {".svg", ".png"})
        if (fs::exists(Assets::PathOf(path + ext))) return path + ext;
    return {};
}

}  // namespace

std::shared_ptr<Picture> Picture::Get(const std::string& requested) {
    static std::map<std::string, std::shared_ptr<Picture>> cache;
    if (auto it = cache.find(requested); it != cache.end()) return it->second;
    const std::string path = WithExtension(requested);
    if (path.empty()) return nullptr;
    auto p = std::make_shared<Picture>();
    p->path = path;
    const std::string file = Assets::PathOf(path);
    const bool ok = path.ends_with(".png") ? ReadPngSize(file, p->width, p->height) : ReadSvgSize(file, p->width, p->height);
    if (!ok) p->width = p->height = 0;
    cache[requested] = p;
    return p;
}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::uint8_t> bytes, const std::string& name) {
    static uint64_t decoded = 0;
    if (bytes.empty()) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    SDL_Surface* rgb24 = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb24) return nullptr;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<size_t>(rgb24->w) * rgb24->h * 3);
    const auto* src = static_cast<const std::uint8_t*>(rgb24->pixels);
    for (int y = 0; y < rgb24->h; ++y)
        std::copy_n(src + static_cast<size_t>(y) * rgb24->pitch, static_cast<size_t>(rgb24->w) * 3,
                    pixels->data() + static_cast<size_t>(y) * rgb24->w * 3);
    auto p = std::make_shared<Picture>();
    // A name of its own keeps the renderer's textures of two decodes apart.
    p->path = "decoded:" + name + "#" + std::to_string(++decoded);
    p->width = static_cast<float>(rgb24->w);
    p->height = static_cast<float>(rgb24->h);
    p->rgb = std::move(pixels);
    SDL_FreeSurface(rgb24);
    return p;
}

std::shared_ptr<Picture> AssetLoader<Picture>::Load(const std::string& path, LoadContext& ctx, const YAML::Node& at) {
    auto p = Picture::Get(path);
    if (!p) ctx.Fail(at, "no picture \"" + path + "\" under assets/");
    if (p->width <= 0) ctx.Fail(at, "picture \"" + path + "\" has no size (an SVG needs a viewBox)");
    return p;
}

}  // namespace engine
