#pragma once
// The kind of game the module is built into.
#include "engine/json/JsonReader.h"

#include <cstdint>

namespace KestoSubmodules::KestoCommon::AdsService {

enum class GameTypeId : std::int32_t {
    DressUp = 0,
    Quest = 1,
};
HH_JSON_ENUM(GameTypeId, DressUp, Quest)

}  // namespace KestoSubmodules::KestoCommon::AdsService
