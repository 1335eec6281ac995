/*
 * Turns the store's settings into SDK objects: one configuration for the whole SDK and one request
 * per ad load. It keeps no state between calls, so each result depends only on the config passed
 * in.
 */
#include "monetization/networks/admob/AdmobRequestCreator.h"

#include "engine/log/Log.h"

#include <fmt/ranges.h>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

AdmobRequestCreator& AdmobRequestCreator::Inst() {
    static AdmobRequestCreator inst;
    return inst;
}

std::optional<sdk::admob::RequestConfiguration> AdmobRequestCreator::CreateRequestConfiguration(
    const App::MobileStoreConfig& config) {
    sdk::admob::RequestConfiguration::Builder builder;
    // When the setting is off, the tag is left unset rather than set to false.
    if (config.Admob_useSetTagForChildDirectedTreatmentTrue)
        builder.SetTagForChildDirectedTreatment(sdk::admob::TagForChildDirectedTreatment::True);
    engine::Log::Info("AdMob: mobileStoreConfig.Admob_testDevices = {}", fmt::format("{}", config.Admob_testDevices));
    engine::Log::Info("AdMob: mobileStoreConfig.Admob_testDevicesCnt = {}", config.Admob_testDevices.size());
    // Set even when the list is empty, so the configuration always carries the list from the
    // settings.
    builder.SetTestDeviceIds(config.Admob_testDevices);
    return builder.Build();
}

sdk::admob::AdRequest AdmobRequestCreator::CreateAdRequest(const App::MobileStoreConfig& config) {
    sdk::admob::AdRequest::Builder builder;
    // The two extras are independent: with only Admob_useNpa on, the request carries "npa" alone,
    // and with both off it has no extras.
    if (config.Admob_useNpa) builder.AddExtra("npa", "1");
    if (config.Admob_useMaxContentRatingG) builder.AddExtra("max_ad_content_rating", "G");
    return builder.Build();
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
