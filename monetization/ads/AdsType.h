#pragma once
// The ad formats. A format's member name is how log lines print it ("Banner").
#include "engine/json/JsonReader.h"
#include "engine/scene/LoadContext.h"

#include <fmt/format.h>

#include <cstdint>
#include <string_view>

namespace Kesto_common::AdsService {

enum class AdsType : std::uint8_t {
    Unknown = 0,               // no format; never requested
    Banner = 1,                // stays on screen beside the game
    Interstitial = 2,          // full-screen, skippable, no reward
    Reward = 3,                // full-screen rewarded video
    RewardedInterstitial = 4,  // full-screen rewarded interstitial
    AppOpen = 5,               // full-screen, shown by the network when the app comes back to the foreground
};
HH_JSON_ENUM(AdsType, Unknown, Banner, Interstitial, Reward, RewardedInterstitial, AppOpen)

// The member name; "Unknown" for a value outside the enumeration.
constexpr std::string_view AdsTypeName(AdsType adsType) {
    switch (adsType) {
        case AdsType::Unknown: return "Unknown";
        case AdsType::Banner: return "Banner";
        case AdsType::Interstitial: return "Interstitial";
        case AdsType::Reward: return "Reward";
        case AdsType::RewardedInterstitial: return "RewardedInterstitial";
        case AdsType::AppOpen: return "AppOpen";
    }
    return "Unknown";
}

// The formats that take the whole screen: while one is on screen no other may start.
constexpr bool IsFullscreen(AdsType adsType) {
    return adsType == AdsType::Interstitial || adsType == AdsType::Reward ||
           adsType == AdsType::RewardedInterstitial || adsType == AdsType::AppOpen;
}

// Scene files name the format ("Interstitial").
void ReadValue(const YAML::Node& n, AdsType& out, engine::LoadContext& ctx);

}  // namespace Kesto_common::AdsService

// Log templates print a format by its name: fmt::format("{}", AdsType::Banner) == "Banner".
template <>
struct fmt::formatter<Kesto_common::AdsService::AdsType> : fmt::formatter<std::string_view> {
    template <typename FormatContext>
    auto format(Kesto_common::AdsService::AdsType adsType, FormatContext& ctx) const {
        return fmt::formatter<std::string_view>::format(Kesto_common::AdsService::AdsTypeName(adsType), ctx);
    }
};
