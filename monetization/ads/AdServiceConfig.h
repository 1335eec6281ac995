#pragma once
// Compile-time constants of the ads subsystem.
#include "monetization/ads/BannerPos.h"
#include "monetization/ads/GameTypeId.h"

namespace KestoSubmodules::KestoCommon::AdsService {

class AdServiceConfig {
public:
    // Where every network places its banner.
    static constexpr BannerPos BANNER_ORIENTATION = BannerPos::TOP_CENTER;
    // A store build setting; nothing reads it at run time.
    static constexpr bool GooglePlay_Use_RemovePermission_AD_ID = false;
    // This game is a quest (escape) game.
    static constexpr GameTypeId GameType = GameTypeId::Quest;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
