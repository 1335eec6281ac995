/*
 * Runs the Yandex scripts behind the ads service's calls. Init resolves the two services the
 * scripts need and starts the network wait, whose end calls InitYandexAds to pick the requested
 * scripts and initialise them. Until then _ads is unset, so the readiness and execution queries
 * answer false.
 */
#include "monetization/networks/yandex/YandexImplementation.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "monetization/ads/AdScriptSelection.h"
#include "sdk/yandex/YandexSdk.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

using General::Scripts::GlobalSequenceRunner;

YandexImplementation::YandexImplementation(engine::Container& diContainer)
    : _diContainer(diContainer),
      _appConfig(diContainer.Resolve<App::Provider::IAppConfigProvider>()->AppConfig()) {}

YandexImplementation::~YandexImplementation() {
    // The wait's callback captures this, so it must not fire once the members are being destroyed.
    _waitForInternet.Stop();
}

void YandexImplementation::Init(const std::vector<AdsType>& adsTypes) {
    sdk::yandex::MobileAds::SetUserConsent(false);
    _globalSequenceRunner = _diContainer.Resolve<GlobalSequenceRunner>();
    _mainThreadExecutor = _diContainer.Resolve<IMainThreadExecutor>();
    // The set drops duplicate formats and is copied into the callback, because the caller's vector
    // may be gone when the wait ends.
    const std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    _waitForInternet.Start(_globalSequenceRunner, [this, requested] { InitYandexAds(requested); });
}

void YandexImplementation::InitYandexAds(const std::set<AdsType>& adsTypes) {
    sdk::yandex::MobileAds::SetUserConsent(false);
    _ads.emplace();
    // The scripts start in this fixed order, whatever order was requested; a requested format
    // without a script here is passed over.
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward, &_banner})
        if (adsTypes.count(script->adsType)) _ads->push_back(script);
    // Runs after the list is complete, so a query made during a script's Init sees every chosen
    // script.
    for (BaseAdScript* script : *_ads) script->Init(_globalSequenceRunner, _mainThreadExecutor, _appConfig);
}

void YandexImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    // The network cannot serve the format: the caller hears at once that nothing was earned.
    if (closeCallback) closeCallback(false);
    engine::Log::Error("Yandex cannot support rewardInterstitial");
}

bool YandexImplementation::IsReadyForShow(AdsType adsType) {
    const char* error = "Error in IsReadyForShow(AdsType): some Yandex scripts have the same ads type {0}";
    return _ads && FirstIsReadyToShow(*_ads, adsType, error);
}

bool YandexImplementation::IsExecutionNow(AdsType adsType) {
    const char* error = "Error in IsExecutionNow(AdsType): some Yandex scripts have the same ads type {0}";
    return _ads && AnyIsExecutingNow(*_ads, adsType, error);
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
