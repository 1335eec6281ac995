#pragma once
// The Admob network as one ad source: waits until the device is online and the consent SDK allows ad requests,
// initialises the SDK once per process, then starts one script per requested format and routes the contract's
// calls to them.
#include "appframe/config/AppConfig.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/networks/admob/AdmobAppOpen.h"
#include "monetization/networks/admob/AdmobBanner.h"
#include "monetization/networks/admob/AdmobInterstitial.h"
#include "monetization/networks/admob/AdmobReward.h"
#include "monetization/networks/admob/AdmobRewardedInterstitial.h"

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

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobImplementation : public IAdsImplementation {
public:
    enum class InitState { NotStarted = 0, Started = 1, Finished = 2 };

    // A polling wait: asks its predicate at once and then every `_timeDelay` seconds of real time while it answers
    // true, then ends with the finish action. A second Wait while one runs is dropped with its action.
    class AWaitFor {
    public:
        AWaitFor(std::function<bool()> isNeedWait, float timeDelay)
            : _isNeedWait(std::move(isNeedWait)), _timeDelay(timeDelay) {}
        ~AWaitFor();
        void Wait(engine::Component* runner, std::function<void()> onFinish);
        bool IsRunning() const { return _runningWait.has_value(); }

    private:
        engine::Sequence Poll(std::function<void()> onFinish);

        std::optional<engine::SequenceHandle> _runningWait;  // the running wait, or none
        std::function<bool()> _isNeedWait;                   // true while the wait must go on
        float _timeDelay;                                    // real seconds between two checks
    };
    // Waits while the consent SDK does not allow ad requests.
    class WaitForCanRequestAds : public AWaitFor {
    public:
        WaitForCanRequestAds();
    };
    // Waits while the engine reports the internet as not reachable.
    class WaitForInternetReachability : public AWaitFor {
    public:
        WaitForInternetReachability();
    };

    explicit AdmobImplementation(engine::Container& diContainer);

    std::string ImplId() const override { return "Admob"; }
    std::string Description() const override { return "AdMob 8.5.1 (EA 3.8.0)"; }
    std::string PriorityId() const override { return "admob"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override { _reward.Show(std::move(closeCallback)); }
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override {
        _rewardedInterstitial.Show(std::move(closeCallback));
    }
    void ShowInterstitial(std::function<void()> closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() override { return _banner.GetBannerSize(); }
    void AppOpen_IsPaused(bool paused) override { _appOpen.IsPaused(paused); }
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpen.OnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpen.OnAfterClose; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

    // The process-wide initialisation state (tests start each case from NotStarted).
    static InitState State() { return _state; }
    static void ResetState() { _state = InitState::NotStarted; }

private:
    void InitAds(const std::set<AdsType>& adsTypes);
    // Throws std::logic_error("AdMob init error!") when the SDK was initialised before in this process.
    void InitAdmob(std::function<void()> onFinish);

    AdmobInterstitial _interstitial;
    AdmobReward _reward;
    AdmobRewardedInterstitial _rewardedInterstitial;
    AdmobBanner _banner;
    AdmobAppOpen _appOpen;
    std::vector<BaseAdScript*> _ads;  // the started scripts: empty until both waits have passed
    engine::Container& _diContainer;
    General::Scripts::GlobalSequenceRunner* _globalSequenceRunner = nullptr;  // resolved in Init
    IMainThreadExecutor* _mainThreadExecutor = nullptr;                       // resolved in Init
    App::AppConfig _appConfig;                                                // from the container's provider
    WaitForCanRequestAds canRequestAds;
    WaitForInternetReachability internetReachability;

    static inline InitState _state = InitState::NotStarted;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
