/*
 * Reads link-button colours and store names from scene files. A colour entry is a map whose store
 * part is passed on to the store reader, while the colour part goes to the engine.
 */
#include "monetization/crosspromo/CrossPromoBtnColor.h"

#include "engine/scene/FieldReader.h"

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

void ReadValue(const YAML::Node& n, StoreId& out, engine::LoadContext& ctx) {
    using S = StoreId;
    engine::ReadNamed(n, out, ctx, "store",
                      {{"DEFAULT", S::DEFAULT}, {"STORE_GOOGLEPLAY", S::STORE_GOOGLEPLAY},
                       {"STORE_APPSTORE", S::STORE_APPSTORE}, {"STORE_AMAZON", S::STORE_AMAZON},
                       {"STORE_HUAWEI", S::STORE_HUAWEI}, {"STORE_YANDEX", S::STORE_YANDEX},
                       {"STORE_CRAZY", S::STORE_CRAZY}, {"STORE_PIX", S::STORE_PIX},
                       {"STORE_DISTRIBUTION", S::STORE_DISTRIBUTION}});
}

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores

void ReadValue(const YAML::Node& n, CrossPromoBtnColor& out, engine::LoadContext& ctx) {
    if (!n.IsMap()) ctx.Fail(n, "expected {storeId: STORE_..., clr: COLOUR}");
    // Keys may come in any order, and a key that is left out keeps the value already in out: for a
    // fresh entry, DEFAULT or opaque white.
    for (const auto& kv : n) {
        const std::string key = kv.first.as<std::string>();
        // The unqualified call finds the store overload through the namespace of its StoreId
        // argument.
        if (key == "storeId") ReadValue(kv.second, out._storeId, ctx);
        else if (key == "clr") engine::ReadValue(kv.second, out._clr, ctx);
        else ctx.Fail(kv.first, "unknown field \"" + key + "\" of a button colour (storeId, clr)");
    }
}
