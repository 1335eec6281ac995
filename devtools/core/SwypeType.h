#pragma once
// One stroke of the hidden gesture: a swipe along an axis or a tap.
#include <cstdint>
#include <optional>
#include <string_view>

namespace Kesto_common::Cheats::Core {

enum class SwypeType : std::int32_t { None = 0, Up = 1, Down = 2, Left = 3, Right = 4, Tap = 5 };

// "Up", "Down", ...; nothing for any other name (None is no stroke).
std::optional<SwypeType> SwypeTypeFromName(std::string_view name);
const char* SwypeTypeName(SwypeType type);

}  // namespace Kesto_common::Cheats::Core
