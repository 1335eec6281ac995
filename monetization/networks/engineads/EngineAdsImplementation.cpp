/*
 * Waits for the network, starts the SDK and then initialises the requested scripts exactly once,
 * though two paths can announce that the SDK is ready. The poll in WaitInit and the listener's
 * OnInitializationComplete both lead to CompleteInitialization, which lets only the first one
 * through. `_ads` and `_onFinish` must be set before the SDK is started, because the completion
 * step uses them.
 */
#include "monetization/networks/engineads/EngineAdsImplementation.h"

#include "appframe/config/TargetStore.h"
#include "appframe/config/provider/IAppConfigProvider.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/container/Container.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "monetization/ads/AdScriptSelection.h"
#include "sdk/engineads/EngineAdsSdk.h"

#include <stdexcept>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

using General::Scripts::GlobalSequenceRunner;

EngineAdsImplementation::EngineAdsImplementation(engine::Container& diContainer)
    : _diContainer(diContainer),
      _appConfig(diContainer.Resolve<App::Provider::IAppConfigProvider>()->AppConfig()) {
    // Without settings for the target store, the default-constructed ones stay in place.
    if (const auto* config = _appConfig.TargetStoreConfig()) _mobileStoreConfig = *config;
}

// Both sequences call back into this object, so they are stopped before its members go away.
EngineAdsImplementation::~EngineAdsImplementation() {
    _waitForInternet.Stop();
    if (_waitInit) _waitInit->Stop();
}

std::string EngineAdsImplementation::_version() const {
    if (!_version_val) _version_val = sdk::engineads::Advertisement::version();
    return *_version_val;
}

void EngineAdsImplementation::Init(const std::vector<AdsType>& adsTypes) {
    _globalSequenceRunner = _diContainer.Resolve<GlobalSequenceRunner>();
    _mainThreadExecutor = _diContainer.Resolve<IMainThreadExecutor>();
    const std::set<AdsType> requested(adsTypes.begin(), adsTypes.end());
    // The set is captured by value, as the wait can outlast the caller's vector.
    _waitForInternet.Start(_globalSequenceRunner, [this, requested] { InitAds(requested); });
}

void EngineAdsImplementation::InitAds(const std::set<AdsType>& adsTypes) {
    engine::Log::Info("EngineAdsImplementation Init");
    _ads.clear();
    // Only these three formats have a script here; other requested types are passed over.
    for (BaseAdScript* script : std::initializer_list<BaseAdScript*>{&_interstitial, &_reward, &_banner})
        if (adsTypes.count(script->adsType)) _ads.push_back(script);
    InitEngineAds([this] {
        for (BaseAdScript* script : _ads) script->Init(_globalSequenceRunner, _mainThreadExecutor, _appConfig);
    });
}

void EngineAdsImplementation::InitEngineAds(std::function<void()> onFinish) {
    // Any state but NotStarted throws, so a second call fails even while the first initialisation
    // is still under way.
    if (_state != InitState::NotStarted) throw std::logic_error("EngineAds init error!");
    _state = InitState::Started;
    // Stored before Initialize, since this object is the listener and completion can be reported
    // from then on.
    _onFinish = std::move(onFinish);
    sdk::engineads::Advertisement::Initialize(_mobileStoreConfig.EngineAds_gameId, _mobileStoreConfig.EngineAds_useTestMode,
                                              this);
    if (!_waitInit) {
        _waitInit = engine::SequenceHandle{};
        const engine::SequenceHandle handle = _globalSequenceRunner->StartSequence(WaitInit());
        // If the SDK is ready at the first check, WaitInit has already finished inside
        // StartSequence and cleared `_waitInit`; the finished handle must not be put back.
        if (_waitInit) _waitInit = handle;
    }
}

engine::Sequence EngineAdsImplementation::WaitInit() {
    while (!sdk::engineads::Advertisement::isInitialized()) co_await engine::NextFrame();
    // Cleared first, so that CompleteInitialization does not try to stop the very sequence it is
    // being called from.
    _waitInit.reset();
    CompleteInitialization();
}

void EngineAdsImplementation::CompleteInitialization() {
    // Whichever path comes second ends here, which keeps the scripts from being initialised twice.
    if (_isInitedAready) return;
    engine::Log::Info("Engine Ads initialization complete.");
    _state = InitState::Finished;
    _isInitedAready = true;
    // Still set only when the listener came first; the poll is then no longer needed.
    if (_waitInit) {
        _waitInit->Stop();
        _waitInit.reset();
    }
    // Runs a copy, so the running function stays alive even if `_onFinish` is replaced meanwhile.
    if (auto finish = _onFinish) finish();
}

void EngineAdsImplementation::OnInitializationComplete() {
    // The SDK reports on its own thread: the completion step runs on the main thread like every other.
    if (_mainThreadExecutor) _mainThreadExecutor->ExecuteInMainThread([this] { CompleteInitialization(); });
}

void EngineAdsImplementation::OnInitializationFailed(sdk::engineads::InitializationError error, const std::string& message) {
    // The text is built before the hand-over, so the task owns its string and does not depend on
    // `message`. A failure is only logged: the state stays Started and the poll goes on.
    const std::string text = std::string(sdk::engineads::NameOf(error)) + " - " + message;
    if (_mainThreadExecutor)
        _mainThreadExecutor->ExecuteInMainThread([text] { engine::Log::Info("Engine Ads Initialization Failed: " + text); });
}

void EngineAdsImplementation::ShowRewardedInterstitial(std::function<void(bool)>) {
    throw std::logic_error("EngineAds: ShowRewardedInterstitial is not implemented");
}

// Looks only at `_ads`, so scripts for formats that were not requested are not consulted.
bool EngineAdsImplementation::IsReadyForShow(AdsType adsType) {
    const char* error = "Error in IsReadyForShow(AdsType): few EngineAds scripts have ads type {0}";
    return FirstIsReadyToShow(_ads, adsType, error);
}

bool EngineAdsImplementation::IsExecutionNow(AdsType adsType) {
    const char* error = "Error in IsExecutionNow(AdsType): few EngineAds scripts have ads type {0}";
    return AnyIsExecutingNow(_ads, adsType, error);
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
