#pragma once
// What the developer panels may read of the ads service: every implementation built for the store, used or not.
#include "monetization/ads/IAdsImplementation.h"

#include <memory>
#include <vector>

namespace KestoSubmodules::KestoCommon::AdsService {

class IAdsDebugInfo {
public:
    virtual ~IAdsDebugInfo() = default;
    virtual const std::vector<std::unique_ptr<IAdsImplementation>>& Implementations() const = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
