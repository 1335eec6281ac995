/*
 * Chains the two startup waits, then builds the list of requested scripts and starts the SDK,
 * whose completion initialises those scripts. Init resolves the services first, because both waits
 * run on the sequence runner and the later steps hand work to the main-thread executor. InitAds
 * fills `_ads` before it calls InitAdmob, since the finish action walks that list. The readiness
 * and execution queries read the same list. The initialisation state is static, so it is shared by
 * all instances in the process.
 */
#include "monetization/networks/admob/AdmobImplementation.h"

#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "monetization/ads/AdScriptSelection.h"
#include "monetization/networks/admob/AdmobRequestCreator.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/consent/ConsentSdk.h"

#include <stdexcept>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

using General::Scripts::GlobalSequenceRunner;

namespace {
constexpr float POLL_SECONDS = 0.5f;
}  // namespace

// The polling sequence reads this object's predicate and delay after each pause, so it must not
// outlive the object.
AdmobImplementation::AWaitFor::~AWaitFor() {
    if (_runningWait) _runningWait->Stop();
}

void AdmobImplementation::AWaitFor::Wait(engine::Component* runner, std::function<void()> onFinish) {
    if (_runningWait || !runner) return;
    _runningWait = engine::SequenceHandle{};  // running from here: the first question is asked inside Start
    const engine::SequenceHandle handle = runner->StartSequence(Poll(std::move(onFinish)));
    // When the predicate answers false at once, Poll has already ended inside StartSequence and
    // cleared `_runningWait`. Storing the handle then would make IsRunning report a finished wait
    // and block every later Wait.
    if (_runningWait) _runningWait = handle;
}

engine::Sequence AdmobImplementation::AWaitFor::Poll(std::function<void()> onFinish) {
    while (_isNeedWait()) co_await engine::WaitSecondsRealtime(_timeDelay);
    // Cleared before the action runs, so the action itself may start a new Wait on this object.
    _runningWait.reset();
    if (onFinish) onFinish();
}

AdmobImplementation::WaitForCanRequestAds::WaitForCanRequestAds()
    : AWaitFor([] { return !sdk::consent::ConsentInformation::CanRequestAds(); }, POLL_SECONDS) {}

AdmobImplementation::WaitForInternetReachability::WaitForInternetReachability()
    : AWaitFor([] { return engine::Platform::GetDevice().Network().Current() == engine::NetworkReachability::NotReachable; },
               POLL_SECONDS) {}

AdmobImplementation::AdmobImplementation(engine::Container& diContainer)
    : _diContainer(diContainer),
      _appConfig(diContainer.Resolve<App::Provider::IAppConfigProvider>()->AppConfig()) {}

void AdmobImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalSequenceRunner = _diContainer.Resolve<GlobalSequenceRunner>();
    _mainThreadExecutor = _diContainer.Resolve<IMainThreadExecutor>();
    const std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    // The consent question is first asked once the network is reachable. The set is captured by
    // value because the waits can outlast the caller's vector, and it also drops duplicate
    // formats.
    internetReachability.Wait(_globalSequenceRunner, [this, requested] {
        canRequestAds.Wait(_globalSequenceRunner, [this, requested] { InitAds(requested); });
    });
}

void AdmobImplementation::InitAds(const std::set<AdsType>& adsTypes) {
    engine::Log::Info("AdmobImplementation Init");
    _ads.clear();
    // This list, not the request, fixes the start order: a request for banner and reward
    // initialises the reward script first, then the banner.
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward, &_banner,
                                                                      &_rewardedInterstitial, &_appOpen})
        if (adsTypes.count(script->adsType)) _ads.push_back(script);
    InitAdmob([this] {
        for (BaseAdScript* script : _ads) script->Init(_globalSequenceRunner, _mainThreadExecutor, _appConfig);
    });
}

void AdmobImplementation::InitAdmob(std::function<void()> onFinish) {
    if (_state != InitState::NotStarted) throw std::logic_error("AdMob init error!");
    _state = InitState::Started;
    std::optional<sdk::admob::RequestConfiguration> configuration;
    const auto* storeConfig = _appConfig.TargetStoreConfig();
    // Without settings for the target store, a default-constructed configuration is used instead.
    configuration = AdmobRequestCreator::Inst().CreateRequestConfiguration(storeConfig ? *storeConfig
                                                                                     : App::MobileStoreConfig{});
    // A missing configuration is logged but does not stop the initialisation below.
    if (!configuration) engine::Log::Error("InitAdmob RequestConfiguration == NULL");
    else sdk::admob::MobileAds::SetRequestConfiguration(*configuration);
    IMainThreadExecutor* executor = _mainThreadExecutor;
    sdk::admob::MobileAds::Initialize([executor, onFinish = std::move(onFinish)](const sdk::admob::InitializationStatus&) {
        // The state change and the script starts are handed to the main thread, whichever thread
        // the SDK answers on.
        executor->ExecuteInMainThread([onFinish] {
            _state = InitState::Finished;
            if (onFinish) onFinish();
        });
    });
}

bool AdmobImplementation::IsReadyForShow(AdsType adsType) {
    const char* error = "Error in IsReadyForShow(AdsType): few Admob scripts have ads type {0}";
    return FirstIsReadyToShow(_ads, adsType, error);
}

bool AdmobImplementation::IsExecutionNow(AdsType adsType) {
    const char* error = "Error in IsExecutionNow(AdsType): few Admob scripts have ads type {0}";
    return AnyIsExecutingNow(_ads, adsType, error);
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
