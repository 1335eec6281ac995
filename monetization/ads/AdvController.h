#pragma once
// The game's one door to the ads: a facade component of the start scene that outlives scene changes. The game
// calls only these operations; each passes on to the ads service the container injected. The first facade to
// start serves the whole run; copies placed in later scenes remove themselves.
#include "engine/container/Injectable.h"
#include "engine/scene/Component.h"

#include <functional>

namespace Kesto_common::AdsService {
class IAdsService;
}

class AdvController : public engine::Component, public engine::Injectable {
public:
    // The live facade; null until the first one has started (and in runs without the ads module), and again once
    // it is destroyed (the whole world cleared, as when an engine shuts down), so nothing reaches a dead facade.
    inline static AdvController* instance = nullptr;

    // Whether the interstitial cooldown is running.
    virtual bool IsInterstitialOnCooldown();
    // Banner on (true) or off (false), under the service's general permission.
    virtual void ShowHideBanner(bool show);
    // Whether a rewarded ad could be shown now.
    virtual bool RewardIsReady();
    // A rewarded ad without a close callback (for buttons and scene events).
    virtual void ShowRewardedVideo();
    // An interstitial unless the cooldown runs (for buttons and scene events).
    virtual void ShowInterstitial();
    // An interstitial, then `closeCallback`; the callback runs at once when no ad can be shown. Must not be empty.
    virtual void ShowInterstitialWithLoading(std::function<void()> closeCallback);
    // Closes the hint dialog, shows a rewarded ad and reopens the dialog with the hint when the reward was earned.
    virtual void SetRewardAndCloseAdsWindow();

    // The container of the scene the facade starts in hands it the ads service.
    void Inject(engine::Container& container) override;
    void Start() override;
    void OnDestroyed() override;

    Kesto_common::AdsService::IAdsService* _adsService = nullptr;  // injected; null in a scene without the module
};
