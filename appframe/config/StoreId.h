#pragma once
// The stores a build can target. In documents a store is spelled by its member name ("STORE_GOOGLEPLAY"), both as
// a value and as a map key.
#include "engine/json/JsonReader.h"

#include <cstdint>
#include <string>

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

enum class StoreId : std::int32_t {
    DEFAULT = 0,
    STORE_GOOGLEPLAY = 1,
    STORE_APPSTORE = 2,
    STORE_AMAZON = 3,
    STORE_HUAWEI = 4,
    STORE_YANDEX = 5,
    STORE_CRAZY = 6,
    STORE_PIX = 7,
    STORE_DISTRIBUTION = 8,
};
HH_JSON_ENUM(StoreId, DEFAULT, STORE_GOOGLEPLAY, STORE_APPSTORE, STORE_AMAZON, STORE_HUAWEI, STORE_YANDEX,
             STORE_CRAZY, STORE_PIX, STORE_DISTRIBUTION)

// The member name ("STORE_GOOGLEPLAY"); the number for a value outside the enumeration.
std::string StoreIdName(StoreId storeId);

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
