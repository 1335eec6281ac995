/*
 * Makes a fresh set of the three networks on each call and gives the caller sole ownership.
 */
#include "app/startup/AdsImplementations.h"

#include "monetization/networks/admob/AdmobImplementation.h"
#include "monetization/networks/engineads/EngineAdsImplementation.h"
#include "monetization/networks/yandex/YandexImplementation.h"

namespace KestoSubmodules::KestoAds::AdsService::Implementations {

std::array<std::unique_ptr<IAdsImplementation>, 3> AdsImplementations::Create(engine::Container& container) {
    namespace Networks = KestoCommon::AdsService::Implementations;
    // The container is passed by reference to each network, and the callers here append the
    // results in this same order.
    return {std::make_unique<Networks::Admob::AdmobImplementation>(container),
            std::make_unique<Networks::Yandex::YandexImplementation>(container),
            std::make_unique<Networks::EngineAds::EngineAdsImplementation>(container)};
}

}  // namespace KestoSubmodules::KestoAds::AdsService::Implementations
