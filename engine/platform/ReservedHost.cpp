/*
 * Cuts the host out of a URL by plain text search and returns it only when it lies in the reserved
 * domain.
 */
#include "engine/platform/ReservedHost.h"

#include <algorithm>
#include <cctype>

namespace engine {

std::string ReservedInvalidHost(const std::string& url) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos || scheme == 0) return {};
    for (size_t i = 0; i < scheme; ++i)
        if (!std::isalnum(static_cast<unsigned char>(url[i])) && url[i] != '+' && url[i] != '-' && url[i] != '.')
            return {};
    const size_t start = scheme + 3;
    // Without a delimiter the length is npos - start, which still takes the whole rest.
    std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
    if (const size_t at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
    if (host.starts_with('[')) return {};  // an IP address, never a name
    if (const size_t colon = host.find(':'); colon != std::string::npos) host.erase(colon);
    std::string name = host;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!name.empty() && name.back() == '.') name.pop_back();
    // "Shop.INVALID." matches and comes back unchanged, while "notinvalid" lacks the dot and gives
    // empty.
    return name == "invalid" || name.ends_with(".invalid") ? host : std::string();
}

std::string ReservedHostError(const std::string& host) {
    return "Could not resolve host: " + host + " (a reserved name, never looked up)";
}

}  // namespace engine
