#include "app/startup/BootStrapInstaller.h"

#include "app/run/RunSettings.h"
#include "app/startup/MonetizationInstaller.h"
#include "devtools/CheatService.h"
#include "engine/container/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "monetization/ads/AdsService.h"

#include <stdexcept>

namespace RideDad::Core {

HH_COMPONENT(BootStrapInstaller, engine::Field("_adsService", &BootStrapInstaller::_adsService),
             engine::Field("_cheatService", &BootStrapInstaller::_cheatService));

void BootStrapInstaller::InstallBindings(engine::Container& c) {
    if (!_adsService || !_cheatService)
        throw engine::ContainerError("the start-up installer needs both templates, _adsService and _cheatService");
    container = &c;
    c.Bind<BootStrapInstaller>().FromExisting(this);
    // The program's configuration record, read and validated before the first scene; a scene built by a test alone
    // has the container read its own.
    const RunSettings* run = RunSettings::Current();
    KestoSubmodules::KestoCommon::General::Installers::MonetizationInstaller::Install(
        c, *_adsService, *_cheatService, run ? run->configProvider : nullptr);
}

void BootStrapInstaller::Initialize() {
    using Kesto_common::AdsService::AdsType;
    container->Resolve<Kesto_common::AdsService::IAdsService>()->Init(
        {AdsType::Banner, AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial});
}

}  // namespace RideDad::Core
