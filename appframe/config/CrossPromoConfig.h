#pragma once
// The cross-promotion part of the app's record: per store, the games of the maker that a build may promote.
#include "appframe/config/StoreId.h"
#include "engine/json/JsonReader.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace KestoSubmodules::KestoCommon::App {

struct CrossPromoConfig {
    // Application ids per store; the DEFAULT entry serves stores without an entry of their own.
    std::map<StoreImplementations::Stores::StoreId, std::vector<std::string>> AvailableCrossPromos;

    // One id drawn at random from the build's store list (DEFAULT's when the store has none, even an empty one
    // of its own winning); none when there is nothing to draw from. A fresh draw on every call.
    std::optional<std::string> BackFillAppId() const;
    // The list BackFillAppId draws from; null when there is none.
    const std::vector<std::string>* GetPromosList() const;
    // Replaces the lists by two entries, the build's store and DEFAULT, each holding the example id of the build's
    // settings (settings/crosspromo); for filling an example document, not used at run time.
    void DebugFillExampleData();
};
HH_JSON_RECORD(CrossPromoConfig, AvailableCrossPromos)

}  // namespace KestoSubmodules::KestoCommon::App
