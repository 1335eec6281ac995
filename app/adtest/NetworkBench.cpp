/*
 * Builds a small container of its own with the services the ad networks need, starts the networks
 * on it, and then translates the words of one script command into calls on a network or on the
 * consent provider. Command answers at once with text: empty for done, WAIT for "ask again",
 * anything else a complaint. A show ends later, in a callback that only logs, so its outcome is
 * found in the log and not in the answer.
 */
#include "app/adtest/NetworkBench.h"

#include "appframe/services/ApplicationEventService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/log/Log.h"
#include "monetization/consent/ConsentService.h"
#include "monetization/networks/admob/AdmobImplementation.h"
#include "monetization/networks/engineads/EngineAdsImplementation.h"
#include "monetization/networks/yandex/YandexImplementation.h"
#include "sdk/admob/MobileAds.h"

#include <map>
#include <stdexcept>

namespace {

namespace Ads = KestoSubmodules::KestoCommon::AdsService::Implementations;
using AdsType = Kesto_common::AdsService::AdsType;
using KestoSubmodules::KestoCommon::Consent::IConsentImplementation;
using KestoSubmodules::KestoCommon::Consent::ConsentService;
using KestoSubmodules::KestoCommon::Consent::IConsentService;
using KestoSubmodules::KestoCommon::Consent::IConsentServiceDebug;

// The scripts' spelling of the formats, matched exactly, capitals included.
const std::map<std::string, AdsType> FORMATS = {{"interstitial", AdsType::Interstitial},
                                                {"reward", AdsType::Reward},
                                                {"rewardedInterstitial", AdsType::RewardedInterstitial},
                                                {"banner", AdsType::Banner},
                                                {"appOpen", AdsType::AppOpen}};

}  // namespace

NetworkBench::NetworkBench(KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider& configProvider) {
    // The provider is the caller's object, bound by address, so it must outlive the bench.
    container.Bind<KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider>().FromExisting(&configProvider);
    container.Bind<KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner>().FromNewObject();
    container.Bind<IMainThreadExecutor, MainThreadQueue>().FromNewObject();
    container.Bind<KestoSubmodules::KestoCommon::General::Scripts::ApplicationEventService>()
        .AsSingleInstance()
        .Eager()
        .FromNewObject();
    container.Bind<ConsentService>()
        .Also<IConsentService>()
        .Also<IConsentServiceDebug>()
        .AsSingleInstance()
        .Eager()
        .InjectWith(&ConsentService::Constuct);
    // The bindings must be complete before this; the consent service is resolved and the networks
    // constructed from the built container.
    container.Build();
    consent = container.Resolve<ConsentService>();
    // The names given here are the ones Network looks up, and the messages in Command list them by
    // hand; a new network needs both. As a later member than the container, the list is destroyed
    // first, while the container the networks were built on still exists.
    networks.emplace_back("admob", std::make_unique<Ads::Admob::AdmobImplementation>(container));
    networks.emplace_back("yandex", std::make_unique<Ads::Yandex::YandexImplementation>(container));
    networks.emplace_back("engineads", std::make_unique<Ads::EngineAds::EngineAdsImplementation>(container));
    const std::vector<AdsType> all = {AdsType::Banner, AdsType::Reward, AdsType::AppOpen, AdsType::Interstitial,
                                      AdsType::RewardedInterstitial};
    for (auto& [name, network] : networks) network->Init(all);
    engine::Log::Info("ad bench: consent and the networks Admob, Yandex and EngineAds started");
}

// Defined here because the header only declares IAdsImplementation, and destroying the unique_ptrs
// needs the complete type.
NetworkBench::~NetworkBench() = default;

IAdsImplementation* NetworkBench::Network(const std::string& name) const {
    for (const auto& [n, network] : networks)
        if (n == name) return network.get();
    return nullptr;
}

std::string NetworkBench::Command(const std::vector<std::string>& args) {
    if (args.empty()) return "ad wants a network (admob, yandex, engineads) or consent";
    if (args[0] == "consent") {
        IConsentImplementation* provider = consent->Implementation();
        if (args.size() != 2 || !provider) return "ad consent wants revoke, reset, update, load, show or status";
        const std::string& op = args[1];
        // Revoking goes through the consent service, the other operations straight to its
        // provider.
        if (op == "revoke") consent->Revoke();
        else if (op == "reset") provider->DebugReset();
        else if (op == "update") provider->DebugUpdate();
        else if (op == "load") provider->DebugLoadForm();
        else if (op == "show") provider->DebugShowForm();
        else if (op == "status") engine::Log::Info("ad bench: consent status\n" + provider->DebugStatus());
        else return "unknown consent operation \"" + op + "\"";
        return {};
    }
    IAdsImplementation* network = Network(args[0]);
    if (!network) return "unknown network \"" + args[0] + "\" (admob, yandex, engineads)";
    // Has to come before the count check below, which demands three words; the inspector takes two
    // and exists for admob only.
    if (args.size() == 2 && args[1] == "inspector" && args[0] == "admob") {
        sdk::admob::MobileAds::OpenAdInspector([](sdk::admob::AdErrorPtr) {});
        return {};
    }
    if (args.size() != 3) return "ad wants NETWORK show|hide|wait FORMAT";
    const auto format = FORMATS.find(args[2]);
    if (format == FORMATS.end()) return "unknown format \"" + args[2] + "\"";
    const std::string& op = args[1];
    const AdsType type = format->second;
    const std::string label = network->ImplId() + " " + std::string(Kesto_common::AdsService::AdsTypeName(type));
    // Asks once and returns; the waiting itself is the caller's, who repeats the command while it
    // gets WAIT.
    if (op == "wait") return network->IsReadyForShow(type) ? std::string() : std::string(WAIT);
    if (op == "hide") {
        if (type != AdsType::Banner) return "only banners hide";
        network->HideBanner();
        return {};
    }
    if (op != "show") return "unknown operation \"" + op + "\" (show, hide, wait)";
    // Networks without rewarded interstitials answer such a request themselves: the bench lets testers see it.
    const bool unserved = type == AdsType::RewardedInterstitial && args[0] != "admob";
    if (!unserved && !network->IsReadyForShow(type)) return label + " is not ready";
    engine::Log::Info("ad bench: showing " + label);
    switch (type) {
        case AdsType::Banner: network->ShowBanner(); break;
        case AdsType::Interstitial:
            // The label is captured by value, since the callback may run after Command has
            // returned and its locals are gone.
            network->ShowInterstitial([label] { engine::Log::Info("ad bench: " + label + " closed"); });
            break;
        case AdsType::Reward:
            network->ShowReward([label](bool earned) {
                engine::Log::Info("ad bench: " + label + " closed, earned " + (earned ? "True" : "False"));
            });
            break;
        case AdsType::RewardedInterstitial:
            // A network that refuses the format by throwing a logic_error has its text returned as
            // the answer, so the refusal fails the command instead of ending the program.
            try {
                network->ShowRewardedInterstitial([label](bool earned) {
                    engine::Log::Info("ad bench: " + label + " closed, earned " + (earned ? "True" : "False"));
                });
            } catch (const std::logic_error& e) {
                return e.what();
            }
            break;
        // Of the formats in FORMATS only appOpen gets here, and only once it is ready, as the test
        // above comes first.
        default: return "app-open ads show by themselves when the app comes back to the foreground (app-state)";
    }
    return {};
}
