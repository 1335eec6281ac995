#pragma once
// The one place the game's ads come from. It owns the ad sources built for the target store, starts the house
// sources at once and the networks once the remote priority document has ordered them, and serves every request
// from the first source in priority order that has the format ready. Around a full-screen ad it mutes the game and
// blocks the other full-screen formats; interstitials keep a cooldown in real time; banners stay down while any
// suspender holds them, and a banner on screen moves to a better-placed network that has become ready.
#include "appframe/config/MobileStoreConfig.h"
#include "appframe/config/StoreId.h"
#include "engine/scene/Component.h"
#include "monetization/ads/AdsWaterfall.h"
#include "monetization/ads/IAdsDebugInfo.h"
#include "monetization/ads/IAdsService.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace engine {
class Container;
}
class CrossPromoAdsView;

namespace KestoSubmodules::KestoCommon::AdsService {

class AdsService : public engine::Component, public Kesto_common::AdsService::IAdsService, public IAdsDebugInfo {
public:
    using AdsType = Kesto_common::AdsService::AdsType;
    using StoreId = StoreImplementations::Stores::StoreId;
    using MobileStoreConfig = App::MobileStoreConfig;

    AdsService();
    ~AdsService() override;

    using ImplementationList = std::vector<std::unique_ptr<IAdsImplementation>>;

    // The injection: the store's settings from the configuration record, then the implementations for the store
    // from the container's IAdsImplementationsSetBuilder.
    void Construct(engine::Container* container);
    // The same with a given list of sources instead of the store's (tests and tools).
    void Construct(engine::Container* container, ImplementationList implementations);

    // IAdsService
    engine::Event<>& OnBannerStateUpdated() override { return onBannerStateUpdated; }
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override;
    bool IsInterstitialOnCooldown() const override { return _interstitialTimer > 0; }
    void ShowBanners() override;
    void HideBanners() override;
    engine::Vector2 GetBannerSize() override;
    void Pause(AdsType adsType, const void* suspender) override;
    void Resume(AdsType adsType, const void* suspender) override;
    bool IsReadyForShow(AdsType adsType) override;

    // IAdsDebugInfo
    const ImplementationList& Implementations() const override {
        return _implementations;
    }

    bool IsBannerShowed() const { return _isBannerShowedFactualy; }
    bool IsBannerPaused() const { return _paused.count(AdsType::Banner) > 0; }
    // Some suspender holds the format.
    bool IsPaused(AdsType adsType) const { return _paused.count(adsType) > 0; }
    // How many suspenders hold the format down, and the seconds of real time the interstitial cooldown has left.
    size_t Suspenders(AdsType adsType) const {
        const auto it = _paused.find(adsType);
        return it == _paused.end() ? 0 : it->second.size();
    }
    float InterstitialCooldownLeft() const { return _interstitialTimer > 0 ? _interstitialTimer : 0; }
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback);
    bool IsReadyForShow_RealAd(AdsType adsType);
    bool IsAnyFullscreenAdsShowing();
    bool SupportedInThisPlatform() const { return true; }
    bool SupportedInThisPlatform(AdsType) const { return true; }
    void CheckAndSelectBannerByPriority();

    // Priority of a used implementation: n for the first of n, 1 for the last; nothing (with an error line) for
    // one that is not in use.
    std::optional<int> Priority(const IAdsImplementation* implementation) const;
    // The implementations that serve requests, best first.
    const std::vector<IAdsImplementation*>& UsedImplementations() const { return _usedImplementations; }
    const MobileStoreConfig& StoreConfig() const { return _mobileStoreConfig; }
    // The latest requests, for the developer tools.
    const AdsWaterfall& Waterfall() const { return _waterfall; }
    // The developer tools add the shows they force past the service.
    AdsWaterfall& Waterfall() { return _waterfall; }

    // The cross-promotion view the house implementations draw in; set on the template in the start scene.
    CrossPromoAdsView* _crossPromoAdsView = nullptr;

    void Update() override;

private:
    void StartImplementation(IAdsImplementation& implementation, const std::vector<AdsType>& adsTypes);
    // The first used implementation with the format ready; a request's id records what was asked.
    IAdsImplementation* Choose(AdsType adsType, int request = 0) const;
    void ShowRewarded(AdsType adsType, std::function<void(bool)> closeCallback);
    void StartFullscreenPreparation();
    void EndFullscreenPreparation();
    engine::Sequence EmergencyRelease();
    void SetGameSound(bool on);
    void PutBannerUp();
    void TakeBannersDown();
    void OnAppOpenBeforeShow();
    void OnAppOpenAfterClose();

    ImplementationList _implementations;
    std::vector<IAdsImplementation*> _unusedImplementations;
    std::vector<IAdsImplementation*> _usedImplementations;
    float _interstitialTimer = 0;   // seconds of real time left of the interstitial cooldown
    float _checkBannerTimer = 0;    // seconds of game time to the next banner re-selection
    engine::Container* _diContainer = nullptr;
    MobileStoreConfig _mobileStoreConfig;
    bool _isBannerShowedFactualy = false;
    engine::Event<> onBannerStateUpdated;
    std::map<AdsType, std::set<const void*>> _paused;
    bool _isAnyFullscreenAdsShowing = false;
    // Suspenders of the service's own; only their identity matters.
    const int _debugBannerKey = 0;
    const int _otherFullscreenAdIsShowingNow = 0;
    const int _appOpenShowingNow = 0;
    const int _bannerGeneralPermission = 0;
    std::vector<StoreId> _mobileStores;
    std::optional<engine::SequenceHandle> clickWaitForCloseAds;

    bool networksStarted = false;              // the priority time-out has started every network
    std::vector<IAdsImplementation*> waiting;  // networks waiting for the priority document
    std::vector<IAdsImplementation*> allowed;  // filled by the priority document, best first
    // Handlers added to each started implementation's app-open events, removed when the service goes.
    struct AppOpenHandlers {
        IAdsImplementation* implementation;
        engine::Event<>::Token beforeShow, afterClose;
    };
    std::vector<AppOpenHandlers> appOpenHandlers;
    // Callbacks handed to implementations and sequences check it, so nothing reaches a service that has gone.
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
    mutable AdsWaterfall _waterfall;  // a record of requests, not state the service decides by
};

}  // namespace KestoSubmodules::KestoCommon::AdsService
