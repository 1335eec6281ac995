/*
 * Declares to the container how each service of the module is made and under which types it can be
 * asked for. Every binding is marked AsSingle, so its users share one instance. The two templates
 * passed in only supply their Object() as the prefab to copy, and the services with a Construct
 * step name it in their chain.
 */
#include "app/startup/MonetizationInstaller.h"

#include "appframe/config/provider/AppConfigProvider.h"
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "appframe/services/ApplicationEventService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "appframe/services/SignalService.h"
#include "devtools/CheatService.h"
#include "engine/container/Container.h"
#include "monetization/ads/AdsService.h"
#include "monetization/consent/ConsentService.h"

namespace KestoSubmodules::KestoCommon::General::Installers {

void MonetizationInstaller::Install(engine::Container& container, const AdsService::AdsService& adsService,
                                    const Kesto_common::Cheats::CheatService& cheatService) {
    using Ads = AdsService::AdsService;
    using App::Provider::AppConfigProvider;
    using Consent::ConsentService;
    using Kesto_common::Cheats::CheatService;

    container.Bind<AppConfigProvider>().Also<App::Provider::IAppConfigProvider>().AsSingle().NonLazy();
    // Also adds the interfaces that lead to the same instance; BootStrapInstaller::Initialize
    // resolves IAdsService, so start-up depends on that entry. The cast settles which Construct is
    // meant, the one taking an engine::Container*.
    container.Bind<Ads>()
        .Also<Kesto_common::AdsService::IAdsService>()
        .Also<AdsService::IAdsDebugInfo>()
        .AsSingle()
        .NonLazy()
        .FromComponentInNewPrefab(adsService.Object())
        .WithConstruct(static_cast<void (Ads::*)(engine::Container*)>(&Ads::Construct));
    container.Bind<ConsentService>()
        .Also<Consent::IConsentService>()
        .Also<Consent::IConsentServiceDebug>()
        .AsSingle()
        .NonLazy()
        .WithConstruct(&ConsentService::Constuct);
    container.Bind<CheatService>()
        .AsSingle()
        .NonLazy()
        .FromComponentInNewPrefab(cheatService.Object())
        .WithConstruct(&CheatService::Construct);
    container.Bind<Scripts::ApplicationEventService>().AsSingle().NonLazy().FromNewComponentOnNewObject();
    // This binding and the next two lack NonLazy, unlike the others, so nothing here asks for them
    // to be built up front.
    container.Bind<Scripts::GlobalSequenceRunner>().AsSingle().FromNewComponentOnNewObject();
    // The two-type form names the interface first and the class behind it second.
    container.Bind<IMainThreadExecutor, MainThreadQueue>().AsSingle().FromNewComponentOnNewObject();
    container.Bind<ExternalCmds::IExternalCmdsService, ExternalCmds::ExternalCmdsService>()
        .AsSingle()
        .FromNewComponentOnNewObject();
    container.Bind<Signal::ISignalService, Signal::SignalService>().AsSingle().NonLazy();
}

}  // namespace KestoSubmodules::KestoCommon::General::Installers
