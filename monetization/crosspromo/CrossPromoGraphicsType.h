#pragma once
// The kinds of picture a promoted game ships; the member's name is part of the picture's resource name.
#include "engine/scene/LoadContext.h"

#include <cstdint>
#include <string_view>

enum class CrossPromoGraphicsType : int32_t {
    Splash = 1,
    Banner = 2,
    Icon = 3,
};

// "Splash", "Banner", "Icon"; empty for a value outside the list.
std::string_view ToString(CrossPromoGraphicsType type);
// Scene files name the member ("Banner").
void ReadValue(const YAML::Node& n, CrossPromoGraphicsType& out, engine::LoadContext& ctx);
