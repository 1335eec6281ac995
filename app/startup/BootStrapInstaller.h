#pragma once
// The start scene's installer: registers the monetization module with the scene's container and, once the
// container has built the services, starts the ads service with every format the game uses.
#include "engine/container/MonoInstaller.h"

namespace KestoSubmodules::KestoCommon::AdsService {
class AdsService;
}
namespace Kesto_common::Cheats {
class CheatService;
}

namespace RideDad::Core {

class BootStrapInstaller : public engine::MonoInstaller {
public:
    KestoSubmodules::KestoCommon::AdsService::AdsService* _adsService = nullptr;  // the ads service's template; set in the scene
    Kesto_common::Cheats::CheatService* _cheatService = nullptr;  // the cheat service's template; set in the scene

    void InstallBindings(engine::Container& container) override;
    // Called by the container once its eager services exist.
    void Initialize();

private:
    engine::Container* container = nullptr;
};

}  // namespace RideDad::Core
