#pragma once
// The start scene's installer: registers the monetization module with the scene's container and, once the
// container has built the services, starts the ads service with every format the game uses.
#include "engine/container/MonoInstaller.h"
#include "monetization/ads/AdsType.h"

#include <array>

namespace KestoSubmodules::KestoCommon::AdsService {
class AdsService;
}
namespace Kesto_common::Cheats {
class CheatService;
}

namespace RideDad::Core {

class BootStrapInstaller : public engine::MonoInstaller {
public:
    // The formats the ads service is started with; a request for any other is answered at once, unserved.
    static constexpr std::array START_FORMATS = {
        Kesto_common::AdsService::AdsType::Banner, Kesto_common::AdsService::AdsType::Reward,
        Kesto_common::AdsService::AdsType::AppOpen, Kesto_common::AdsService::AdsType::Interstitial};

    KestoSubmodules::KestoCommon::AdsService::AdsService* _adsService = nullptr;  // the ads service's template; set in the scene
    Kesto_common::Cheats::CheatService* _cheatService = nullptr;  // the cheat service's template; set in the scene

    void InstallBindings(engine::Container& container) override;
    // Called by the container once its eager services exist.
    void Initialize();

private:
    engine::Container* container = nullptr;
};

}  // namespace RideDad::Core
