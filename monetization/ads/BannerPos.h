#pragma once
// Where a banner sits on the screen; each network converts it into its SDK's own position.
#include "engine/json/JsonReader.h"

#include <cstdint>

namespace KestoSubmodules::KestoCommon::AdsService {

enum class BannerPos : std::int32_t {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    BOTTOM_LEFT = 3,
    BOTTOM_CENTER = 4,
    BOTTOM_RIGHT = 5,
    CENTER_LEFT = 6,
    CENTER_CENTER = 7,
    CENTER_RIGHT = 8,
};
HH_JSON_ENUM(BannerPos, TOP_LEFT, TOP_CENTER, TOP_RIGHT, BOTTOM_LEFT, BOTTOM_CENTER, BOTTOM_RIGHT, CENTER_LEFT,
             CENTER_CENTER, CENTER_RIGHT)

}  // namespace KestoSubmodules::KestoCommon::AdsService
