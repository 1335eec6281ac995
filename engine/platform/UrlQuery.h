#pragma once
// Outside text going into an address's query.
#include <string>
#include <string_view>

namespace engine {

// Every byte but the unreserved ones (letters, digits, "-._~") percent-encoded, so that no value can end the
// parameter, add another or change the address.
std::string QueryEscaped(std::string_view value);

}  // namespace engine
