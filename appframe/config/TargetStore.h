#pragma once
// The store this build is made for: a constant of the build, never read from a file.
#include "appframe/config/StoreId.h"

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

class TargetStore {
public:
    static constexpr Stores::StoreId StoreId() { return Stores::StoreId::STORE_GOOGLEPLAY; }
};

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
