#pragma once
// The Yandex network as one ad source: tells the SDK the user gave no consent, waits until the device is online and
// starts one script per requested format (interstitials, rewarded ads, banners). It has no rewarded interstitial
// and no app-open ads.
#include "appframe/config/AppConfig.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "monetization/ads/IAdsImplementation.h"
#include "monetization/networks/InternetWait.h"
#include "monetization/networks/yandex/YandexBanner.h"
#include "monetization/networks/yandex/YandexInterstitial.h"
#include "monetization/networks/yandex/YandexReward.h"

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

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexImplementation : public IAdsImplementation {
public:
    static constexpr float BANNER_REFRESH_SECONDS = 60;  // game seconds between banner replacements

    explicit YandexImplementation(engine::Container& diContainer);
    ~YandexImplementation() override;

    std::string ImplId() const override { return "Yandex"; }
    std::string Description() const override { return "Yandex 2.9.0"; }
    std::string PriorityId() const override { return "yandex_standalone"; }

    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override { _reward.ShowReward(std::move(closeCallback)); }
    // This network has no rewarded interstitial: the callback answers false at once.
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override { _interstitial.Show(std::move(closeCallback)); }
    void ShowBanner() override { _banner.Show(); }
    void HideBanner() override { _banner.Hide(); }
    engine::Vector2 GetBannerSize() override { return _banner.GetBannerSize(); }
    void AppOpen_IsPaused(bool paused) override { AppOpen_IsPausedValue = paused; }
    engine::Event<>& AppOpen_OnBeforeShow() override { return _appOpenOnBeforeShow; }
    engine::Event<>& AppOpen_OnAfterClose() override { return _appOpenOnAfterClose; }
    bool IsReadyForShow(AdsType adsType) override;
    bool IsExecutionNow(AdsType adsType) override;

    bool AppOpen_IsPausedValue = false;  // stored; nothing reads it

private:
    void InitYandexAds(const std::set<AdsType>& adsTypes);

    YandexBanner _banner{BANNER_REFRESH_SECONDS};
    YandexInterstitial _interstitial;
    YandexReward _reward;
    engine::Container& _diContainer;
    App::AppConfig _appConfig;                                                 // from the container's provider
    General::Scripts::GlobalSequenceRunner* _globalSequenceRunner = nullptr;  // resolved in Init
    IMainThreadExecutor* _mainThreadExecutor = nullptr;                       // resolved in Init
    InternetWait _waitForInternet;                                            // the running network wait
    std::optional<std::vector<BaseAdScript*>> _ads;                           // none until the network wait is over
    engine::Event<> _appOpenOnBeforeShow;                                     // never raised
    engine::Event<> _appOpenOnAfterClose;                                     // never raised
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
