#pragma once
// The house ad source behind every network: the maker's other games in the app's own windows. It needs no
// loading, so it is ready for every format it was started with.
#include "monetization/crosspromo/HouseAdsImplementation.h"

class BackFillImplementation : public HouseAdsImplementation {
public:
    using HouseAdsImplementation::HouseAdsImplementation;

    std::string ImplId() const override { return "BackFill"; }
    std::string Description() const override { return ""; }
    std::string PriorityId() const override { return "backfill"; }

    // Starts the view and logs the language its windows will speak.
    void Init(const std::vector<AdsType>& adsTypes) override;
};
