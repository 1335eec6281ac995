/*
 * Reads the store setting and returns the result without choosing it; the caller has to pass it to
 * Choose.
 */
#include "appframe/config/TargetStore.h"

#include "engine/platform/Settings.h"

namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores {

std::optional<StoreId> TargetStore::FromSetting(std::string& error) {
    const std::string name = engine::Settings::Text(SETTINGS, "targetStore");
    if (name.empty()) return DEFAULT_STORE;
    const auto store = StoreFromName(name);
    // The text "DEFAULT" ends here too, since StoreFromName refuses it; error stays untouched on
    // success.
    if (!store)
        error = "the setting targetStore of settings/" + std::string(SETTINGS) + ".yaml names no store: \"" + name + "\"";
    return store;
}

}  // namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores
