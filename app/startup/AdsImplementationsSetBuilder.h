#pragma once
// Assembles, once per ads service, the ordered list of ad sources for the store this build targets: the order in
// which they are started and, for the house source at the end, the order in which it stands behind the networks.
#include "appframe/config/StoreId.h"
#include "monetization/ads/IAdsImplementationsSetBuilder.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace KestoSubmodules::KestoCommon::ExternalCmds {
class IExternalCmdsService;
}

namespace KestoSubmodules::KestoCommon::AdsService {

class AdsImplementationsSetBuilder : public IAdsImplementationsSetBuilder {
public:
    using StoreId = StoreImplementations::Stores::StoreId;

    Implementations Build(CrossPromoAdsView* crossPromoAdsView, engine::Container& container) override;

private:
    void GooglePlayStore();
    // The web stores: the embedding page's ad SDK, then the house source behind it.
    void YandexStore() { WebStore(); }
    void CrazyGamesStore() { WebStore(); }
    void GameDistributionStore() { WebStore(); }
    // Stores whose sources this build does not carry: no ads there.
    void AppStore() {}
    void AmazonStore() {}
    void HuaweiStore() {}
    void GamePixStore() {}

    void WebStore();

    CrossPromoAdsView* _crossPromoAdsView = nullptr;
    Implementations _implementations;
    std::map<StoreId, std::function<void()>> _storeBuilder;
    ExternalCmds::IExternalCmdsService* _externalCmdsService = nullptr;
    engine::Container* _diContainer = nullptr;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
