/*
 * Finds how large a picture is from the header of its file or bytes, and unpacks pixels only for
 * pictures handed over as encoded bytes. A path goes from the asset loader to Get, which settles
 * the extension, has OfFile read the size and keeps the result in a cache; such a picture has a
 * size but no pixels. Encoded bytes go to Decode, which checks the stated size through EncodedSize
 * before SDL_image unpacks them, and which bypasses the cache. A null picture means no file or a
 * failed decode, while width 0 means a file whose size could not be read.
 */
#include "engine/render/Picture.h"

#include "engine/core/Assets.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// A PNG opens with 8 signature bytes, then the first chunk's length and type of 4 bytes each, so
// the big-endian width starts at 16 and the height at 20. Bytes 00 00 02 80 give 640. A file
// shorter than 24 bytes fails.
bool ReadPngSize(const std::string& file, float& w, float& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char hdr[24] = {};
    if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
    auto be32 = [&](int o) { return (hdr[o] << 24) | (hdr[o + 1] << 16) | (hdr[o + 2] << 8) | hdr[o + 3]; };
    w = static_cast<float>(be32(16));
    h = static_cast<float>(be32(20));
    return w > 0 && h > 0;
}

// The header's own sizes, read as the patterns
//   viewBox\s*=\s*"\s*[-\d.]+[\s,]+[-\d.]+[\s,]+([\d.]+)[\s,]+([\d.]+)\s*"    (its width and height)
//   <svg[^>]*\swidth\s*=\s*"([\d.]+)   and the same for height                  (without a viewBox)
// would find them: the first viewBox that fits, and of the first <svg tag holding one, its last width (height).
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }
bool IsDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }
bool IsNumberChar(char c) { return IsDigitOrPoint(c) || c == '-'; }
bool IsSeparator(char c) { return IsSpace(c) || c == ','; }

// Skips a run of characters of a kind from `at`; false when the run is shorter than `least`.
template <typename Kind>
bool Run(std::string_view s, size_t& at, Kind kind, size_t least = 1) {
    // Takes the longest run and never gives characters back; `at` stays advanced even when the
    // result is false, so callers drop that attempt and start again from their own position.
    const size_t from = at;
    while (at < s.size() && kind(s[at])) ++at;
    return at - from >= least;
}

// Moves `at` only on a match. `at` may equal the text's size, where substr is empty, but must not
// pass it, where substr throws.
bool Literal(std::string_view s, size_t& at, std::string_view word) {
    if (s.substr(at, word.size()) != word) return false;
    at += word.size();
    return true;
}

// From `at`: \s*=\s*"
bool Assignment(std::string_view s, size_t& at) {
    Run(s, at, IsSpace, 0);
    if (!Literal(s, at, "=")) return false;
    Run(s, at, IsSpace, 0);
    return Literal(s, at, "\"");
}

// For viewBox="0 -10 640 480" this returns "640" and "480". The first two numbers are only skipped
// and may be negative; a minus in the last two rejects the candidate.
std::optional<std::pair<std::string, std::string>> ViewBoxSize(std::string_view s) {
    for (size_t from = s.find("viewBox"); from != std::string_view::npos; from = s.find("viewBox", from + 1)) {
        size_t at = from + 7;
        if (!Assignment(s, at)) continue;
        Run(s, at, IsSpace, 0);
        // Neighbouring kinds share no character, so a longest run cannot swallow what the next
        // step needs and no backtracking is required.
        if (!Run(s, at, IsNumberChar) || !Run(s, at, IsSeparator) || !Run(s, at, IsNumberChar) || !Run(s, at, IsSeparator))
            continue;
        const size_t w0 = at;
        if (!Run(s, at, IsDigitOrPoint)) continue;
        const size_t w1 = at;
        if (!Run(s, at, IsSeparator)) continue;
        const size_t h0 = at;
        if (!Run(s, at, IsDigitOrPoint)) continue;
        const size_t h1 = at;
        Run(s, at, IsSpace, 0);
        if (!Literal(s, at, "\"")) continue;
        return std::pair{std::string(s.substr(w0, w1 - w0)), std::string(s.substr(h0, h1 - h0))};
    }
    return std::nullopt;
}

std::optional<std::string> TagAttribute(std::string_view s, std::string_view name) {
    for (size_t tag = s.find("<svg"); tag != std::string_view::npos; tag = s.find("<svg", tag + 1)) {
        const size_t open = tag + 4;
        // Without a '>' the tag is taken to run to the end of the text, as when the header was cut
        // off inside it.
        const size_t close = std::min(s.find('>', open), s.size());
        // The last candidate first, as the longest run of [^>]* would try it.
        for (size_t p = close; p-- > open;) {
            // The space before the name keeps stroke-width="2" from being taken for width.
            if (!IsSpace(s[p])) continue;
            size_t at = p + 1;
            if (!Literal(s, at, name) || !Assignment(s, at)) continue;
            const size_t v0 = at;
            // The value ends at the first other character, so width="300px" gives "300".
            if (!Run(s, at, IsDigitOrPoint)) continue;
            return std::string(s.substr(v0, at - v0));
        }
    }
    return std::nullopt;
}

bool ReadSvgSize(const std::string& file, float& w, float& h) {
    std::ifstream in(file, std::ios::binary);
    // Only the first 4096 bytes are searched. The resize below trims the text to what was really
    // read, which is nothing for a file that did not open.
    std::string head(4096, '\0');
    in.read(head.data(), static_cast<std::streamsize>(head.size()));
    head.resize(static_cast<size_t>(in.gcount()));
    // A matching viewBox decides alone: if it states a zero size, width and height are not tried.
    if (const auto box = ViewBoxSize(head)) {
        w = std::stof(box->first);
        h = std::stof(box->second);
        return w > 0 && h > 0;
    }
    const auto width = TagAttribute(head, "width");
    const auto height = width ? TagAttribute(head, "height") : std::nullopt;
    if (width && height) {
        w = std::stof(*width);
        h = std::stof(*height);
        return w > 0 && h > 0;
    }
    return false;
}

std::string WithExtension(const std::string& path) {
    namespace fs = std::filesystem;
    // A path whose extension names no existing file still goes on to the loop, so "key.v2" can
    // find "key.v2.svg". An SVG wins over a PNG of the same name.
    if (fs::path(path).has_extension() && fs::exists(Assets::PathOf(path))) return path;
    for (const char* ext : {".svg", ".png"})
        if (fs::exists(Assets::PathOf(path + ext))) return path + ext;
    return {};
}

}  // namespace

// The key is the path as requested, so "key" and "key.svg" get separate pictures. Missing files
// are not remembered and are looked up again next time; a found picture stays cached, even one of
// size 0. The map has no lock, so calls must not overlap.
std::shared_ptr<Picture> Picture::Get(const std::string& requested) {
    static std::map<std::string, std::shared_ptr<Picture>> cache;
    if (auto it = cache.find(requested); it != cache.end()) return it->second;
    const std::string path = WithExtension(requested);
    if (path.empty()) return nullptr;
    auto p = OfFile(path);
    cache[requested] = p;
    return p;
}

std::shared_ptr<Picture> Picture::OfFile(const std::string& path) {
    auto p = std::make_shared<Picture>();
    p->path = path;
    const std::string file = Assets::PathOf(path);
    const bool ok = path.ends_with(".png") ? ReadPngSize(file, p->width, p->height) : ReadSvgSize(file, p->width, p->height);
    // A reader may have stored one side before failing, so both are cleared.
    if (!ok) p->width = p->height = 0;
    return p;
}

bool Picture::EncodedSize(std::span<const std::uint8_t> b, int& width, int& height) {
    const auto be16 = [&](std::size_t o) { return (b[o] << 8) | b[o + 1]; };
    // The first byte is widened before the shift so that a set top bit stays a large positive
    // number, which the range check below then refuses.
    const auto be32 = [&](std::size_t o) {
        return (static_cast<std::uint32_t>(b[o]) << 24) | (b[o + 1] << 16) | (b[o + 2] << 8) | b[o + 3];
    };
    static constexpr std::uint8_t PNG_SIGNATURE[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (b.size() >= 24 && std::equal(std::begin(PNG_SIGNATURE), std::end(PNG_SIGNATURE), b.begin()) &&
        b[12] == 'I' && b[13] == 'H' && b[14] == 'D' && b[15] == 'R') {
        const std::uint32_t w = be32(16), h = be32(20);
        if (w == 0 || h == 0 || w > 0x7fffffff || h > 0x7fffffff) return false;
        width = static_cast<int>(w);
        height = static_cast<int>(h);
        return true;
    }
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return false;
    // JPEG: the segments up to the first start-of-frame, which states the size.
    for (std::size_t at = 2; at + 4 <= b.size();) {
        if (b[at] != 0xff) return false;
        const std::uint8_t marker = b[at + 1];
        if (marker == 0xff) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) {  // segments without a length
            at += 2;
            continue;
        }
        // The length counts its own two bytes but not the marker's two: a segment at 2 with length
        // 16 is followed by one at 20.
        const std::size_t length = static_cast<std::size_t>(be16(at + 2));
        // C4, C8 and CC lie within the frame range but are not frame headers.
        const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            // After marker and length come one precision byte, the height at +5 and the width at
            // +7, ending at +9; hence a length of at least 7.
            if (length < 7 || at + 9 > b.size()) return false;
            height = be16(at + 5);
            width = be16(at + 7);
            return width > 0 && height > 0;
        }
        if (marker == 0xd9 || marker == 0xda || length < 2) return false;  // the end, or pixels before any frame
        at += 2 + length;
    }
    return false;
}

std::shared_ptr<Picture> Picture::Decode(std::span<const std::uint8_t> bytes, const std::string& name, std::string* why) {
    static std::atomic<uint64_t> decoded{0};
    int statedWidth = 0, statedHeight = 0;
    if (!EncodedSize(bytes, statedWidth, statedHeight)) {
        if (why) *why = "not a PNG or JPEG picture";
        return nullptr;
    }
    if (statedWidth > MAX_DECODED_SIDE || statedHeight > MAX_DECODED_SIDE) {
        if (why)
            *why = std::to_string(statedWidth) + "x" + std::to_string(statedHeight) + " pixels, more than " +
                   std::to_string(MAX_DECODED_SIDE) + " a side";
        return nullptr;
    }
    // Set ahead for every null return below. A successful decode leaves it too, so the returned
    // pointer tells the outcome, not this text.
    if (why) *why = "the picture cannot be decoded";
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close `rw`, on failure as well.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->w != statedWidth || loaded->h != statedHeight) {  // a header that lied
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    SDL_Surface* rgb24 = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb24) return nullptr;
    auto pixels = std::make_shared<std::vector<std::uint8_t>>(static_cast<size_t>(rgb24->w) * rgb24->h * 3);
    const auto* src = static_cast<const std::uint8_t*>(rgb24->pixels);
    // Rows are copied singly because the surface may pad them: 5 pixels use 15 bytes, but the
    // pitch may be 16. The result is packed without gaps.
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
