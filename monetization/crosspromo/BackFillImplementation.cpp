/*
 * Starts the house ad source through its base class, then logs the current language code, blank if
 * none is known.
 */
#include "monetization/crosspromo/BackFillImplementation.h"

#include "engine/log/Log.h"
#include "monetization/crosspromo/CrossPromoLocalizator.h"

void BackFillImplementation::Init(const std::vector<AdsType>& adsTypes) {
    HouseAdsImplementation::Init(adsTypes);
    engine::Log::Info("CrossPromo lang - " + CrossPromoLocalizator().CurrentLangCode().value_or(""));
}
