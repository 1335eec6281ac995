/*
 * Chooses the ad sources for the target store. Build stores its inputs in members, looks the store
 * up in a table of actions, and the chosen action appends its sources to the shared list that
 * Build then hands over.
 */
#include "app/startup/AdsImplementationsSetBuilder.h"

#include "app/startup/AdsImplementations.h"
#include "appframe/config/TargetStore.h"
#include "appframe/externalcmds/IExternalCmdsService.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "monetization/crosspromo/BackFillImplementation.h"
#include "monetization/networks/webpage/WebPageImplementation.h"

namespace KestoSubmodules::KestoCommon::AdsService {

AdsImplementationsSetBuilder::Implementations AdsImplementationsSetBuilder::Build(CrossPromoAdsView* crossPromoAdsView,
                                                                                  engine::Container& container) {
    // These members must be set before an action runs, since the actions take no arguments and
    // read them.
    _diContainer = &container;
    _externalCmdsService = container.Resolve<ExternalCmds::IExternalCmdsService>();
    _crossPromoAdsView = crossPromoAdsView;
    // Starts from an empty list, as the previous Build moved its contents out.
    _implementations = Implementations();
    // Filled on the first Build only. The actions capture this object and not the inputs, so later
    // calls with another container or view still work; a copied builder's actions would fill the
    // original's list.
    if (_storeBuilder.empty()) {
        _storeBuilder = {
            {StoreId::STORE_GOOGLEPLAY, [this] { GooglePlayStore(); }},
            {StoreId::STORE_APPSTORE, [this] { AppStore(); }},
            {StoreId::STORE_AMAZON, [this] { AmazonStore(); }},
            {StoreId::STORE_HUAWEI, [this] { HuaweiStore(); }},
            {StoreId::STORE_YANDEX, [this] { YandexStore(); }},
            {StoreId::STORE_CRAZY, [this] { CrazyGamesStore(); }},
            {StoreId::STORE_PIX, [this] { GamePixStore(); }},
            {StoreId::STORE_DISTRIBUTION, [this] { GameDistributionStore(); }},
        };
    }
    const StoreId store = StoreImplementations::Stores::TargetStore::StoreId();
    // A store missing from the table gives an error in the log and an empty list, not a failure.
    if (const auto it = _storeBuilder.find(store); it != _storeBuilder.end()) it->second();
    else engine::Log::Error("AdsImplementationsSetBuilder: no ad sources for " +
                            StoreImplementations::Stores::StoreIdName(store));
    // A member is not moved by a plain return, so the move is spelled out.
    return std::move(_implementations);
}

void AdsImplementationsSetBuilder::GooglePlayStore() {
    // The array lives until the loop ends, and each pointer is moved out of it because it has a
    // single owner.
    for (auto& implementation : KestoAds::AdsService::Implementations::AdsImplementations::Create(*_diContainer))
        _implementations.push_back(std::move(implementation));
    _implementations.push_back(std::make_unique<BackFillImplementation>(_crossPromoAdsView));
}

// The page's own ads come first and the cross-promo backfill last, as in the list above.
void AdsImplementationsSetBuilder::WebStore() {
    _implementations.push_back(std::make_unique<AdsService::Implementations::WebPage::WebPageImplementation>(*_diContainer));
    _implementations.push_back(std::make_unique<BackFillImplementation>(_crossPromoAdsView));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService
