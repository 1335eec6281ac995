#pragma once
// The cross-promotion part of the app's record: per store, the games of the maker that a build may promote.
#include "appframe/config/StoreId.h"
#include "engine/json/JsonReader.h"

#include <map>
#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::App {

struct CrossPromoConfig {
    // Application ids per store; the DEFAULT entry serves stores without an entry of their own.
    std::map<StoreImplementations::Stores::StoreId, std::vector<std::string>> AvailableCrossPromos;
};
HH_JSON_RECORD(CrossPromoConfig, AvailableCrossPromos)

}  // namespace KestoSubmodules::KestoCommon::App
