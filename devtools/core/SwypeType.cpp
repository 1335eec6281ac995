/*
 * Maps strokes to names and back. The lookup compares against SwypeTypeName, so the spelling is
 * kept in one switch, and the match is exact, including case.
 */
#include "devtools/core/SwypeType.h"

namespace Kesto_common::Cheats::Core {

std::optional<SwypeType> SwypeTypeFromName(std::string_view name) {
    // A new stroke has to join this list, or its name is refused.
    for (SwypeType t : {SwypeType::Up, SwypeType::Down, SwypeType::Left, SwypeType::Right, SwypeType::Tap})
        if (name == SwypeTypeName(t)) return t;
    return std::nullopt;
}

const char* SwypeTypeName(SwypeType type) {
    switch (type) {
        case SwypeType::Up: return "Up";
        case SwypeType::Down: return "Down";
        case SwypeType::Left: return "Left";
        case SwypeType::Right: return "Right";
        case SwypeType::Tap: return "Tap";
        case SwypeType::None: break;
    }
    return "None";
}

}  // namespace Kesto_common::Cheats::Core
