/*
 * Percent-encodes a text byte by byte for use in a query.
 */
#include "engine/platform/UrlQuery.h"

#include <cctype>

namespace engine {

std::string QueryEscaped(std::string_view value) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size());
    for (const unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            // High four bits, then the low four: a space, 0x20, becomes "%20".
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

}  // namespace engine
