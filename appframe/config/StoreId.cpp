/*
 * Translates stores to and from text using two tables: the aliases below and the member names that
 * the JSON enum declaration provides. The null pointer passed to HhJsonEnumNames only selects the
 * enum by its type.
 */
#include "appframe/config/StoreId.h"

#include <array>
#include <string>
#include <utility>

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

namespace {

// The configuration server's names of the stores (the remote priority document is asked for under them).
constexpr std::array<std::pair<std::string_view, StoreId>, 6> ALIASES = {{
    {"huawei", StoreId::STORE_HUAWEI},
    {"ios", StoreId::STORE_APPSTORE},
    {"gp", StoreId::STORE_GOOGLEPLAY},
    {"_yandex", StoreId::STORE_YANDEX},
    {"_gd", StoreId::STORE_DISTRIBUTION},
    {"_crazy", StoreId::STORE_CRAZY},
}};

}  // namespace

std::string StoreIdName(StoreId storeId) {
    for (const auto& [value, name] : HhJsonEnumNames(static_cast<StoreId*>(nullptr)))
        if (value == storeId) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(storeId));
}

std::string StoreAlias(StoreId storeId) {
    for (const auto& [alias, store] : ALIASES)
        if (store == storeId) return std::string(alias);
    return {};
}

// Aliases are tried first, then member names, both by exact match. "_gd" gives STORE_DISTRIBUTION
// in the first loop; "STORE_PIX", which has no alias, is found in the second; "DEFAULT" is skipped
// there and gives nothing.
std::optional<StoreId> StoreFromName(std::string_view name) {
    for (const auto& [alias, store] : ALIASES)
        if (alias == name) return store;
    for (const auto& [value, member] : HhJsonEnumNames(static_cast<StoreId*>(nullptr)))
        if (member == name && value != StoreId::DEFAULT) return value;
    return std::nullopt;
}

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
