/*
 * Scans StoreId's name table for the value; the null pointer only carries the type, and an
 * unlisted value such as 42 gives "42".
 */
#include "appframe/config/StoreId.h"

#include <string>

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

std::string StoreIdName(StoreId storeId) {
    for (const auto& [value, name] : HhJsonEnumNames(static_cast<StoreId*>(nullptr)))
        if (value == storeId) return std::string(name);
    return std::to_string(static_cast<std::int32_t>(storeId));
}

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
