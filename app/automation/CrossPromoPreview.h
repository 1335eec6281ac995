#pragma once
// Shows the house ad source's windows in the running program before the ads service runs them: the automation's
// `crosspromo` command puts up an interstitial, a rewarded or rewarded-interstitial window, or the banner, so that
// testers can see and screenshot every format. A small stand-in for the service holds banners down while a
// full-screen window is up and tells the screen-fitting panels of the current scene about the banner. The preview
// draws in a view of its own; when the ads service runs, its banner is held down at the service, as any
// full-screen ad holds it, and let go when the window closes.
#include "appframe/config/provider/AppConfigProvider.h"
#include "engine/Engine.h"
#include "monetization/ads/AdsService.h"
#include "monetization/ads/IAdsService.h"
#include "monetization/ads/UiSaveAreaAnchor.h"
#include "monetization/crosspromo/BackFillImplementation.h"

#include <memory>
#include <set>
#include <string>

class CrossPromoPreview : public Kesto_common::AdsService::IAdsService {
public:
    using AdsType = Kesto_common::AdsService::AdsType;

    CrossPromoPreview() = default;
    // The scene's panels stop listening to this stand-in, which goes before the scene does.
    ~CrossPromoPreview() override;
    CrossPromoPreview(const CrossPromoPreview&) = delete;
    CrossPromoPreview& operator=(const CrossPromoPreview&) = delete;

    // "interstitial", "reward", "rewarded-interstitial", "banner", "hide-banner"; false with a reason otherwise.
    bool Run(engine::Engine& engine, const std::string& what, std::string& error);

    engine::Event<>& OnBannerStateUpdated() override { return bannerStateUpdated; }
    void Init(const std::vector<AdsType>& adsTypes) override;
    void ShowReward(std::function<void(bool)> closeCallback) override;
    void ShowInterstitial(std::function<void()> closeCallback) override;
    bool IsInterstitialOnCooldown() const override { return false; }
    void ShowBanners() override;
    void HideBanners() override;
    engine::Vector2 GetBannerSize() override;
    void Pause(AdsType adsType, const void* suspender) override;
    void Resume(AdsType adsType, const void* suspender) override;
    bool IsReadyForShow(AdsType adsType) override;

private:
    bool Start(engine::Engine& engine, std::string& error);
    void RefreshBanner();
    // The ads service of this run, when the module runs; null otherwise.
    KestoSubmodules::KestoCommon::AdsService::AdsService* RunningService() const;
    // Every screen-fitting panel of the world, inactive ones included.
    std::vector<KestoSubmodules::KestoCommon::AdsService::UiSaveAreaAnchor*> Anchors() const;

    engine::World* world = nullptr;
    std::unique_ptr<KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider> config;
    CrossPromoAdsView* view = nullptr;
    std::unique_ptr<BackFillImplementation> backFill;
    engine::Event<> bannerStateUpdated;
    std::set<const void*> bannerSuspenders;
    bool bannerWanted = false;
    KestoSubmodules::KestoCommon::AdsService::AdsService* heldService = nullptr;  // holding its banner down
};
