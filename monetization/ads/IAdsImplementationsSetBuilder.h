#pragma once
// What the ads service asks for its ordered list of ad sources. The start-up wiring binds the builder that knows
// every network and the house source, so the service itself names none of them.
#include "monetization/ads/IAdsImplementation.h"

#include <memory>
#include <vector>

namespace engine {
class Container;
}
class CrossPromoAdsView;

namespace KestoSubmodules::KestoCommon::AdsService {

class IAdsImplementationsSetBuilder {
public:
    using Implementations = std::vector<std::unique_ptr<IAdsImplementation>>;

    virtual ~IAdsImplementationsSetBuilder() = default;

    // The sources for TargetStore's store, in their order; a new list on every call.
    virtual Implementations Build(CrossPromoAdsView* crossPromoAdsView, engine::Container& container) = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
