/*
 * Vets an address by scheme and shape, then passes it to the launcher if one is set, else to
 * Spawn. Each Open first reaps viewers that have ended, even when the address is then refused.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

std::string LowerScheme(std::string_view address, std::size_t colon) {
    std::string scheme(address.substr(0, colon));
    // std::tolower must not get a negative value, which a plain char above 0x7f can be.
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return scheme;
}

}  // namespace

bool UrlOpener::IsAllowed(std::string_view address) {
    // Nothing that a viewer could read as a second argument or a second line.
    if (address.empty() || std::any_of(address.begin(), address.end(), [](unsigned char c) {
            return c <= 0x20 || c == 0x7f;
        }))
        return false;
    const std::size_t colon = address.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = LowerScheme(address, colon);
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "http" || scheme == "https") {
        if (rest.substr(0, 2) != "//") return false;
        // For "//a.b/x" the search stops at 5, so 5 - 2 = 3 characters, "a.b", remain. With no
        // delimiter, npos - 2 still reaches the end; "///x" gives an empty host and is refused.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        return !authority.empty();
    }
    if (scheme == "market" || scheme == "itms-apps") return !rest.empty();
    return false;
}

bool UrlOpener::Open(std::string_view address) {
    ReapFinished();
    if (!IsAllowed(address)) {
        Log::Error("Refused to open '{}': only http, https and store addresses are opened", address);
        return false;
    }
    const std::string text(address);
    return launcher ? launcher(text) : Spawn(text);
}

}  // namespace engine
