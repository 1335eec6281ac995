#pragma once
// Small colour helpers of the module's UI.
#include "engine/core/Vector.h"

struct ColorExtensions {
    // The same red, green and blue with `alpha` (0..1) as opacity.
    static constexpr engine::Color WithAlpha(engine::Color color, float alpha) {
        return {color.r, color.g, color.b, alpha};
    }
};
