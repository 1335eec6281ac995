#pragma once
// The stores a build can target. In documents a store is spelled by its member name ("STORE_GOOGLEPLAY"), both as
// a value and as a map key.
#include "engine/json/JsonReader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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
// The configuration server's name of the store ("gp", "_yandex", "_gd", "_crazy", "ios", "huawei"); empty for
// DEFAULT, STORE_AMAZON and STORE_PIX, which it does not know.
std::string StoreAlias(StoreId storeId);
// The store a name means: its member name ("STORE_YANDEX") or its alias ("_yandex"); nothing for DEFAULT or any
// other text.
std::optional<StoreId> StoreFromName(std::string_view name);
// A store whose games run in an embedding web page, which shows their ads: Yandex Games, GameDistribution,
// CrazyGames.
constexpr bool IsWebStore(StoreId storeId) {
    return storeId == StoreId::STORE_YANDEX || storeId == StoreId::STORE_DISTRIBUTION || storeId == StoreId::STORE_CRAZY;
}

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
