/*
 * Turns an ad format's name in a scene file into its AdsType through a fixed name table, so a new
 * enumerator needs its own row here to be readable.
 */
#include "monetization/ads/AdsType.h"

#include "engine/scene/FieldReader.h"

namespace Kesto_common::AdsService {

void ReadValue(const YAML::Node& n, AdsType& out, engine::LoadContext& ctx) {
    using A = AdsType;
    engine::ReadNamed(n, out, ctx, "ad format",
                      {{"Unknown", A::Unknown},
                       {"Banner", A::Banner},
                       {"Interstitial", A::Interstitial},
                       {"Reward", A::Reward},
                       {"RewardedInterstitial", A::RewardedInterstitial},
                       {"AppOpen", A::AppOpen}});
}

}  // namespace Kesto_common::AdsService
