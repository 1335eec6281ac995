#pragma once
// The house ad source under its own names, in no store's set: the maker's other games in the app's own windows.
#include "monetization/crosspromo/HouseAdsImplementation.h"

class CrossPromoImplementation : public HouseAdsImplementation {
public:
    using HouseAdsImplementation::HouseAdsImplementation;

    std::string ImplId() const override { return "CrossPromo"; }
    std::string Description() const override { return "Not supported"; }
    std::string PriorityId() const override { return "crosspromo"; }

    using HouseAdsImplementation::AppOpen_IsPaused;
    // This source never pauses app-open ads, as it shows none.
    bool AppOpen_IsPaused() const { return false; }

    void Dispose() {}
};
