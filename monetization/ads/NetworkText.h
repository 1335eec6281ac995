#pragma once
// How the network adapters write values into their log lines: booleans as "True"/"False", pixel sizes as
// "(W, H)", banner positions and formats by their member names.
#include "engine/core/Vector.h"
#include "monetization/ads/BannerPos.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations {

constexpr std::string_view BoolText(bool value) { return value ? "True" : "False"; }

inline std::string SizeText(engine::Vector2 size) { return fmt::format("({:.2f}, {:.2f})", size.x, size.y); }

inline std::string BannerPosName(BannerPos pos) {
    for (const auto& [value, name] : HhJsonEnumNames(static_cast<BannerPos*>(nullptr)))
        if (value == pos) return std::string(name);
    return std::to_string(static_cast<int>(pos));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations
