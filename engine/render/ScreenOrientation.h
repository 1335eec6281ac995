#pragma once
// The orientations a screen (or a full-screen ad) can be shown in. Documents spell them by member name.
#include "engine/json/JsonReader.h"

namespace engine {

enum class ScreenOrientation {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
};
HH_JSON_ENUM(ScreenOrientation, Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation)

}  // namespace engine
