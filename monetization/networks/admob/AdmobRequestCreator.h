#pragma once
// Builds Admob's SDK-wide request configuration and each ad request from the store's settings.
#include "appframe/config/MobileStoreConfig.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/RequestConfiguration.h"

#include <optional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobRequestCreator {
public:
    // The one instance of the process, made on first use.
    static AdmobRequestCreator& Inst();

    // Child-directed tag (true or unset) and a copy of the test devices; logs both.
    std::optional<sdk::admob::RequestConfiguration> CreateRequestConfiguration(const App::MobileStoreConfig& config);
    // A fresh request: "npa" = "1" and then "max_ad_content_rating" = "G" when the settings ask for them.
    sdk::admob::AdRequest CreateAdRequest(const App::MobileStoreConfig& config);
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
