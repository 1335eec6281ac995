/*
 * Puts the Yandex scripts behind the common ads interface. Init sets the consent value, resolves
 * the services and starts the network wait, whose callback gathers the requested scripts and
 * initialises them directly, with no separate SDK start-up step. Show calls go straight to the
 * scripts, while the readiness queries search the gathered list by ad type.
 */
#include "monetization/networks/yandex/YandexImplementation.h"

#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/StringXts.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "sdk/yandex/YandexSdk.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

using General::Scripts::GlobalSequenceRunner;
using Kesto_common::General::Extentions::StringXts;

namespace {
const engine::Color RED{1, 0, 0, 1};

}  // namespace

YandexImplementation::YandexImplementation(engine::Container& diContainer)
    : _diContainer(diContainer),
      _appConfig(diContainer.Resolve<App::Provider::IAppConfigProvider>()->AppConfig()) {}

YandexImplementation::~YandexImplementation() {
    // The wait's callback uses this object, so it is stopped first.
    _waitForInternet.Stop();
}

void YandexImplementation::Init(const std::vector<AdsType>& adsTypes) {
    sdk::yandex::MobileAds::SetUserConsent(false);
    _globalSequenceRunner = _diContainer.Resolve<GlobalSequenceRunner>();
    _mainThreadExecutor = _diContainer.Resolve<IMainThreadExecutor>();
    // Duplicate formats collapse here, and the callback keeps its own copy of the set for when the
    // wait ends.
    const std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    _waitForInternet.Start(_globalSequenceRunner, [this, requested] { InitYandexAds(requested); });
}

void YandexImplementation::InitYandexAds(const std::set<AdsType>& adsTypes) {
    // Consent is set again after the wait, so the refusal is in place before script Init calls
    // request ads.
    sdk::yandex::MobileAds::SetUserConsent(false);
    // From here on the list exists, even if no requested format matches a script.
    _ads.emplace();
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward, &_banner})
        if (adsTypes.count(script->adsType)) _ads->push_back(script);
    // Runs after the list is complete; the banner's Init, for one, requests its first ad
    // immediately.
    for (BaseAdScript* script : *_ads) script->Init(_globalSequenceRunner, _mainThreadExecutor, _appConfig);
}

void YandexImplementation::ShowRewardedInterstitial(std::function<void(bool)> closeCallback) {
    // The network cannot serve the format: the caller hears at once that nothing was earned.
    if (closeCallback) closeCallback(false);
    engine::Log::Error("Yandex cannot support rewardInterstitial");
}

std::vector<BaseAdScript*> YandexImplementation::ScriptsOf(AdsType adsType, const char* errorText) const {
    std::vector<BaseAdScript*> selected;
    // Before the network wait ends there is no list, so both queries below answer false.
    if (!_ads) return selected;
    for (BaseAdScript* s : *_ads)
        if (s->adsType == adsType) selected.push_back(s);
    // Several scripts of one type are logged but not rejected; the callers still use the result.
    if (selected.size() > 1) StringXts::LogEditor(fmt::format(fmt::runtime(errorText), adsType), RED);
    return selected;
}

bool YandexImplementation::IsReadyForShow(AdsType adsType) {
    const auto selected = ScriptsOf(adsType, "Error in IsReadyForShow(AdsType): some Yandex scripts have the same ads type {0}");
    // Only the first match is asked; the size check keeps front() from being called on an empty
    // vector.
    return !selected.empty() && selected.front()->IsReadyToShow();
}

bool YandexImplementation::IsExecutionNow(AdsType adsType) {
    const auto selected = ScriptsOf(adsType, "Error in IsExecutionNow(AdsType): some Yandex scripts have the same ads type {0}");
    // Here one executing script among the matches is enough.
    for (BaseAdScript* s : selected)
        if (s->IsExecutingNow()) return true;
    return false;
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
