#pragma once
// One app's record: its id, the ad settings per store, cross-promotion settings, store links and localised names.
// This app's record ships as the text resource "AppConfig/<application id>"; the maker's other apps are described
// by records of the same form (see the cross-promotion resources).
#include "appframe/config/CrossPromoConfig.h"
#include "appframe/config/MobileStoreConfig.h"
#include "appframe/config/StoreId.h"
#include "appframe/config/TargetStore.h"
#include "engine/json/JsonReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace KestoSubmodules::KestoCommon::App {

struct AppConfig {
    using StoreId = StoreImplementations::Stores::StoreId;

    std::string AppId;                                                   // reverse-domain package name
    std::map<StoreId, MobileStoreConfig> MobileStoreConfigs;             // ad settings per store
    KestoCommon::App::CrossPromoConfig CrossPromoConfig;
    std::map<std::string, std::string> LocalizedAppName;                 // language code -> name
    std::map<StoreId, std::map<std::string, std::string>> LocalizedAppNameStores;  // looked up before the above
    std::map<StoreId, std::string> Links;                                // store page per store
    std::map<StoreId, std::string> OverrideAppID;                        // read by nothing
    float Rating = 0;                                                    // store rating; read by nothing
    std::int32_t VotesCount = 0;                                         // store votes; read by nothing

    // Reads a record document. A member written as null counts as absent (the maker's tools write unset ids as
    // null). False, with the reason in *error, when the text is not such a record; `out` is then left as it was.
    static bool TryRead(std::string_view text, AppConfig& out, std::string* error = nullptr);

    // The ad settings of the store this build is made for, or null when the record has none.
    const MobileStoreConfig* TargetStoreConfig() const {
        const auto it = MobileStoreConfigs.find(StoreImplementations::Stores::TargetStore::StoreId());
        return it == MobileStoreConfigs.end() ? nullptr : &it->second;
    }
};
HH_JSON_RECORD(AppConfig, AppId, MobileStoreConfigs, CrossPromoConfig, LocalizedAppName, LocalizedAppNameStores,
               Links, OverrideAppID, Rating, VotesCount)

}  // namespace KestoSubmodules::KestoCommon::App
