#pragma once
// The colour of the cross-promotion windows' link button for one store; set in the scene.
#include "appframe/config/StoreId.h"
#include "engine/core/Vector.h"
#include "engine/scene/LoadContext.h"

class CrossPromoBtnColor {
public:
    using StoreIdType = KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;

    StoreIdType _storeId = StoreIdType::DEFAULT;  // the store; default DEFAULT
    engine::Color _clr = engine::Color::White();  // RGBA 0..1; default opaque white

    StoreIdType StoreId() const { return _storeId; }
    engine::Color Clr() const { return _clr; }
};

// Scene files give it as {storeId: STORE_GOOGLEPLAY, clr: "#01875f"}.
void ReadValue(const YAML::Node& n, CrossPromoBtnColor& out, engine::LoadContext& ctx);

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {
// Scene files name the store by its member ("STORE_GOOGLEPLAY").
void ReadValue(const YAML::Node& n, StoreId& out, engine::LoadContext& ctx);
}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
