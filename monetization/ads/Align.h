#pragma once
// How a UI element is fitted around the banner and the screen's safe area.
#include "engine/json/JsonReader.h"
#include "engine/scene/LoadContext.h"

#include <cstdint>

namespace KestoSubmodules::KestoCommon::AdsService {

enum class Align : std::int32_t {
    None = 0,
    Top = 1,
    Bottom = 2,
    Full = 3,
    FullScreen = 4,
};
HH_JSON_ENUM(Align, None, Top, Bottom, Full, FullScreen)

// Scene files name the member ("Top").
void ReadValue(const YAML::Node& n, Align& out, engine::LoadContext& ctx);

}  // namespace KestoSubmodules::KestoCommon::AdsService
