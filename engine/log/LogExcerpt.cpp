/*
 * Walks the text once, copying what is readable and escaping the rest byte by byte. Multi-byte
 * sequences are first decoded to prove them well formed, then copied whole. The size limit applies
 * to the input, so escapes can make the result longer than maxBytes.
 */
#include "engine/log/LogExcerpt.h"

#include <fmt/format.h>

namespace engine {
namespace {

// The length of the well-formed UTF-8 sequence of two to four bytes that starts `text`, else 0.
std::size_t Utf8Length(std::string_view text) {
    // The text must not be empty, since the lead byte is read before any size check.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned min = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, min = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, min = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, min = 0x10000;
    else return 0;
    if (text.size() < length) return 0;
    // Keeps the lead byte's payload bits: for length 2 the mask is 0x1F, so C3 A9 gives 3, then (3
    // << 6) | 0x29 = 0xE9.
    unsigned code = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    // Overlong forms, surrogates and values past the last code point are not UTF-8.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace

std::string LogExcerpt(std::string_view text, std::size_t maxBytes) {
    // The cut may split a UTF-8 sequence; its remaining bytes then fail the length check and come
    // out as \x escapes.
    const std::string_view shown = text.substr(0, maxBytes);
    std::string out;
    out.reserve(shown.size());
    for (std::size_t i = 0; i < shown.size();) {
        const unsigned char c = static_cast<unsigned char>(shown[i]);
        if (c >= 0x20 && c < 0x7F) {
            // Doubled so that a literal backslash cannot be mistaken for an escape.
            if (c == '\\') out += '\\';
            out += static_cast<char>(c);
            ++i;
        } else if (c == '\n') {
            out += "\\n", ++i;
        } else if (c == '\r') {
            out += "\\r", ++i;
        } else if (c == '\t') {
            out += "\\t", ++i;
        } else if (const std::size_t n = c >= 0x80 ? Utf8Length(shown.substr(i)) : 0; n > 0) {
            out.append(shown.substr(i, n));
            i += n;
        } else {
            out += fmt::format("\\x{:02x}", c);
            ++i;
        }
    }
    if (text.size() > shown.size()) out += fmt::format("... ({} more bytes)", text.size() - shown.size());
    return out;
}

}  // namespace engine
