/*
 * Chooses the list of promotable games for the build's store and draws one id from it.
 * BackFillAppId leaves the choice to GetPromosList, and DebugFillExampleData overwrites the map
 * they read.
 */
#include "appframe/config/CrossPromoConfig.h"

#include "appframe/config/TargetStore.h"
#include "appframe/services/ListExtensions.h"
#include "engine/platform/Settings.h"

namespace KestoSubmodules::KestoCommon::App {

using StoreImplementations::Stores::StoreId;
using StoreImplementations::Stores::TargetStore;

// The pointer leads into AvailableCrossPromos, so it must not be kept across a change of that map,
// such as DebugFillExampleData makes.
const std::vector<std::string>* CrossPromoConfig::GetPromosList() const {
    if (auto it = AvailableCrossPromos.find(TargetStore::StoreId()); it != AvailableCrossPromos.end()) return &it->second;
    if (auto it = AvailableCrossPromos.find(StoreId::DEFAULT); it != AvailableCrossPromos.end()) return &it->second;
    return nullptr;
}

std::optional<std::string> CrossPromoConfig::BackFillAppId() const {
    const std::vector<std::string>* list = GetPromosList();
    // Covers a missing list and an empty one alike, so the draw below has at least one item.
    if (Kesto_common::General::Extentions::ListExtensions::IsNullOrEmpty(list)) return std::nullopt;
    return Kesto_common::General::Extentions::ListExtensions::GetRandomItem(list);
}

void CrossPromoConfig::DebugFillExampleData() {
    const std::string example = engine::Settings::Text("crosspromo", "exampleAppId");
    AvailableCrossPromos = {{TargetStore::StoreId(), {example}}, {StoreId::DEFAULT, {example}}};
}

}  // namespace KestoSubmodules::KestoCommon::App
