#pragma once
// The three ad networks this module carries, each made with the container it resolves its services from.
#include "monetization/ads/IAdsImplementation.h"

#include <array>
#include <memory>

namespace engine {
class Container;
}

namespace KestoSubmodules::KestoAds::AdsService::Implementations {

struct AdsImplementations {
    // Admob, Yandex, EngineAds, in this order.
    static std::array<std::unique_ptr<IAdsImplementation>, 3> Create(engine::Container& container);
};

}  // namespace KestoSubmodules::KestoAds::AdsService::Implementations
