#pragma once
// The house ad source's windows: picks a window of the requested format, shows it, holds banners down while a
// full-screen window is up and answers the caller when it closes. Lives with the ads service's template.
#include "appframe/config/provider/IAppConfigProvider.h"
#include "engine/container/Injectable.h"
#include "monetization/ads/IAdsService.h"
#include "monetization/crosspromo/CrossPromoAdsWindow.h"
#include "monetization/crosspromo/CrossPromoBtnColor.h"

#include <functional>
#include <vector>

class CrossPromoAdsView : public engine::Component, public engine::Injectable {
public:
    using AdsType = Kesto_common::AdsService::AdsType;
    using IAdsService = Kesto_common::AdsService::IAdsService;

    IAdsService* _adsService = nullptr;              // injected: banners are paused here
    std::vector<CrossPromoBtnColor> _colors;         // link-button colour per store; set in the scene
    std::vector<CrossPromoAdsWindow*> _adsWindows;   // every window the view may show; set in the scene
    engine::Image* _dummyBg = nullptr;               // background of the dimming overlay; set in the scene
    engine::SceneObject* _dummyCanvas = nullptr;     // the dimming overlay; set in the scene

    // Injection: the service, and the configuration its windows read (the windows are injected with the view).
    void Construct(IAdsService* adsService, KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider* config);
    void Inject(engine::Container& container) override;

    void Init();
    void ShowReward(std::function<void(bool)> closeCallback);
    void ShowRewardedInterstitial(std::function<void(bool)> closeCallback);
    void ShowInterstitial(std::function<void()> closeCallback);
    void ShowBanner();
    void HideBanner();
    // This source shows no app-open ads.
    void ShowAppOpen(std::function<void()>) {}
    bool IsWindowActive(AdsType adsType) const;
    // Screen pixels of the visible banner window, (0, 0) with none.
    engine::Vector2 GetBannerSize() const;
    // The link-button colour of the build's store.
    engine::Color BtnColor() const;
    void EnableDummy();
    void DisableDummy();

private:
    // A random window of the format, prepared with the close handler and shown; false when the scene has none.
    bool ShowFullScreen(AdsType adsType, std::function<void(bool)> onClose);
    void OnRewardClosed(bool success);
    void OnRewardedInterstitialClosed(bool success);
    void OnInterstitialClosed(bool success);

    std::function<void(bool)> _rewardCloseCallback;
    std::function<void(bool)> _rewardInterCloseCallback;
    std::function<void()> _interstitialCloseCallback;
};
