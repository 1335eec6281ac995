#pragma once
// The edge or corner of a camera's view that a world object is pinned to.
#include "engine/scene/LoadContext.h"

#include <cstdint>

namespace Kesto_common::General::Scripts {

enum class AnchorId : int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// Scene files name the member ("BottomRight").
void ReadValue(const YAML::Node& n, AnchorId& out, engine::LoadContext& ctx);

}  // namespace Kesto_common::General::Scripts
