#pragma once
// The maker's publisher accounts on the stores; the record names the one an app is published under.
#include "engine/json/JsonReader.h"

#include <cstdint>

namespace KestoSubmodules::KestoMonetization::WebLinks {

enum class AccountId : std::int32_t {
    HollowHouseStudio = 0,
    HollowHouseKids = 1,
    HollowHousePuzzles = 2,
    HollowHouseCasual = 3,
    HollowHouseReserve = 4,
};
HH_JSON_ENUM(AccountId, HollowHouseStudio, HollowHouseKids, HollowHousePuzzles, HollowHouseCasual, HollowHouseReserve)

}  // namespace KestoSubmodules::KestoMonetization::WebLinks
