/*
 * Fills the scene container with bindings. Each chain names a type, the interfaces that lead to it
 * and how its single instance comes about: an object passed in, a copy of a scene template, or a
 * new one. Ads, consent and cheats also name the method through which the container hands them
 * what they depend on.
 */
#include "app/startup/MonetizationInstaller.h"

#include "app/startup/AdsImplementationsSetBuilder.h"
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
                                    const Kesto_common::Cheats::CheatService& cheatService,
                                    App::Provider::AppConfigProvider* configProvider) {
    using Ads = AdsService::AdsService;
    using App::Provider::AppConfigProvider;
    using Consent::ConsentService;
    using Kesto_common::Cheats::CheatService;

    // A record passed in is bound as that very object, so program and container share one instance
    // and the caller's object must outlive its use here. Otherwise the provider is created
    // eagerly, so a missing or unreadable record throws at set-up rather than at its first use.
    if (configProvider)
        container.Bind<AppConfigProvider>().Also<App::Provider::IAppConfigProvider>().AsSingleInstance().FromExisting(
            configProvider);
    else container.Bind<AppConfigProvider>().Also<App::Provider::IAppConfigProvider>().AsSingleInstance().Eager();
    // The ads service's sources: the one place that names every network and the house source.
    container.Bind<AdsService::IAdsImplementationsSetBuilder, AdsService::AdsImplementationsSetBuilder>()
        .AsSingleInstance();
    // The template only serves as the source of the copy. The cast spells out the signature of
    // Construct, which picks the form taking a container pointer even if the name is overloaded.
    container.Bind<Ads>()
        .Also<Kesto_common::AdsService::IAdsService>()
        .Also<AdsService::IAdsDebugInfo>()
        .AsSingleInstance()
        .Eager()
        .FromTemplateCopy(adsService.Object())
        .InjectWith(static_cast<void (Ads::*)(engine::Container*)>(&Ads::Construct));
    container.Bind<ConsentService>()
        .Also<Consent::IConsentService>()
        .Also<Consent::IConsentServiceDebug>()
        .AsSingleInstance()
        .Eager()
        .InjectWith(&ConsentService::Constuct);
    container.Bind<CheatService>()
        .AsSingleInstance()
        .Eager()
        .FromTemplateCopy(cheatService.Object())
        .InjectWith(&CheatService::Construct);
    container.Bind<Scripts::ApplicationEventService>().AsSingleInstance().Eager().FromNewObject();
    // Not marked eager, unlike the event service above; the same goes for the two bindings that
    // follow.
    container.Bind<Scripts::GlobalSequenceRunner>().AsSingleInstance().FromNewObject();
    container.Bind<IMainThreadExecutor, MainThreadQueue>().AsSingleInstance().FromNewObject();
    container.Bind<ExternalCmds::IExternalCmdsService, ExternalCmds::ExternalCmdsService>()
        .AsSingleInstance()
        .FromNewObject();
    container.Bind<Signal::ISignalService, Signal::SignalService>().AsSingleInstance().Eager();
}

}  // namespace KestoSubmodules::KestoCommon::General::Installers
