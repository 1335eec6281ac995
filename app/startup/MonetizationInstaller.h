#pragma once
// Registers the monetization module's services with the start scene's container: the configuration record, the
// ads service (a copy of its template), consent, the cheat service (a copy of its template) and the shared
// services they use.
namespace engine {
class Container;
}
namespace KestoSubmodules::KestoCommon::AdsService {
class AdsService;
}
namespace Kesto_common::Cheats {
class CheatService;
}

namespace KestoSubmodules::KestoCommon::General::Installers {

class MonetizationInstaller {
public:
    static void Install(engine::Container& container, const AdsService::AdsService& adsService,
                        const Kesto_common::Cheats::CheatService& cheatService);
};

}  // namespace KestoSubmodules::KestoCommon::General::Installers
