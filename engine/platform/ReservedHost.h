#pragma once
// Addresses in the reserved "invalid" domain, which no name server may ever resolve. The web clients fail such a
// request at once, as a failed look-up would, without asking the name server or the browser: the answer and its
// log line are the same on every machine and in every build, with or without a network, however slow it is.
#include <string>

namespace engine {

// The host of such an address, as it is written; empty for any other address. The host is what stands between
// "SCHEME://" and the first "/", "?" or "#", after any "USER@" and before any ":PORT".
std::string ReservedInvalidHost(const std::string& url);

// The failure text of a request to that host.
std::string ReservedHostError(const std::string& host);

}  // namespace engine
