#pragma once
// The engine vendor's network as one ad source: waits until the device is online, initialises the SDK once per
// process with the store's game id (a per-frame poll and the SDK's completion, whichever comes first), then starts
// one script per requested format (interstitials, rewarded ads, the banner).
#include "appframe/config/AppConfig.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/networks/InternetWait.h"
#include "monetization/networks/engineads/EngineAdsBanner.h"
#include "monetization/networks/engineads/EngineAdsInterstitial.h"
#include "monetization/networks/engineads/EngineAdsReward.h"
#include "sdk/engineads/EngineAdsListeners.h"

#include <functional>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class Container;
}
namespace KestoSubmodules::KestoCommon::General::Scripts {
class GlobalSequenceRunner;
}

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

class EngineAdsImplementation : public IAdsImplementation, public sdk::engineads::IInitializationListener {
public:
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };

    explicit EngineAdsImplementation(engine::Container& diContainer);
    ~EngineAdsImplementation() override;

    std::string ImplId() const override { return "EngineAds"; }
    std::string Description() const override { return "Standalone " + _version(); }
    std::string PriorityId() const override { return "engineads_standalone"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override { _reward.Show(std::move(closeCallback)); }
    // Not served by this network: throws std::logic_error.
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() override { return _banner.GetBannerSize(); }
    void AppOpen_IsPaused(bool) override {}
    engine::Event<>& AppOpen_OnBeforeShow() override { return AppOpen_OnBeforeShowEvent; }
    engine::Event<>& AppOpen_OnAfterClose() override { return AppOpen_OnAfterCloseEvent; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

    // The initialisation listener (the SDK's thread): handed to the main thread.
    void OnInitializationComplete() override;
    void OnInitializationFailed(sdk::engineads::InitializationError error, const std::string& message) override;

    static InitState State() { return _state; }
    // The process-wide initialisation state (tests start each case from NotStarted).
    static void ResetState() { _state = InitState::NotStarted; }

private:
    std::string _version() const;
    void InitAds(const std::set<AdsType>& adsTypes);
    // Throws std::logic_error("EngineAds init error!") when the SDK was initialised before in this process.
    void InitEngineAds(std::function<void()> onFinish);
    engine::Sequence WaitInit();
    void CompleteInitialization();

    EngineAdsInterstitial _interstitial;
    EngineAdsBanner _banner;
    EngineAdsReward _reward;
    std::vector<BaseAdScript*> _ads;  // the started scripts: empty until the network wait is over
    engine::Container& _diContainer;
    General::Scripts::GlobalSequenceRunner* _globalSequenceRunner = nullptr;  // resolved in Init
    IMainThreadExecutor* _mainThreadExecutor = nullptr;                       // resolved in Init
    App::AppConfig _appConfig;                                                // from the container's provider
    App::MobileStoreConfig _mobileStoreConfig;                                // the target store's, at construction
    mutable std::optional<std::string> _version_val;                          // the SDK's version, read once
    bool _isInitedAready = false;                                             // the completion step has run
    std::function<void()> _onFinish;                                          // what runs once the SDK is ready
    std::optional<engine::SequenceHandle> _waitInit;                          // the running initialisation poll
    engine::Event<> AppOpen_OnBeforeShowEvent;                                // never raised
    engine::Event<> AppOpen_OnAfterCloseEvent;                                // never raised
    InternetWait _waitForInternet;                                            // the running network wait

    static inline InitState _state = InitState::NotStarted;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
