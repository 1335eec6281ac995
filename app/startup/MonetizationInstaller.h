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
namespace KestoSubmodules::KestoCommon::App::Provider {
class AppConfigProvider;
}

namespace KestoSubmodules::KestoCommon::General::Installers {

class MonetizationInstaller {
public:
    // `configProvider`: the record the program has read already (bound as it is); null: the container reads one.
    static void Install(engine::Container& container, const AdsService::AdsService& adsService,
                        const Kesto_common::Cheats::CheatService& cheatService,
                        App::Provider::AppConfigProvider* configProvider = nullptr);
};

}  // namespace KestoSubmodules::KestoCommon::General::Installers
