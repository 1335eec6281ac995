#pragma once
// The ads service as its clients see it: the game's facade, the screen fitting, the cross-promotion view and the
// developer panels. Main thread only.
#include "engine/core/Event.h"
#include "engine/core/Vector.h"
#include "monetization/ads/AdsType.h"

#include <functional>
#include <vector>

namespace Kesto_common::AdsService {

class IAdsService {
public:
    virtual ~IAdsService() = default;

    // Raised whenever a banner is put up, taken down or replaced.
    virtual engine::Event<>& OnBannerStateUpdated() = 0;
    // Starts the implementations for these formats; called once, at start-up.
    virtual void Init(const std::vector<AdsType>& adsTypes) = 0;
    // Shows a rewarded ad, or answers false at once when none can be shown.
    virtual void ShowReward(std::function<void(bool)> closeCallback) = 0;
    // Shows an interstitial, or answers at once (format paused, cooldown running, nothing ready).
    virtual void ShowInterstitial(std::function<void()> closeCallback) = 0;
    virtual bool IsInterstitialOnCooldown() const = 0;
    // Withdraws / makes the game's own request to have no banner (one suspender among several).
    virtual void ShowBanners() = 0;
    virtual void HideBanners() = 0;
    // Screen pixels of the banner on screen, or (0, 0).
    virtual engine::Vector2 GetBannerSize() = 0;
    // A format stays paused while any suspender (any object, by identity) holds it.
    virtual void Pause(AdsType adsType, const void* suspender) = 0;
    virtual void Resume(AdsType adsType, const void* suspender) = 0;
    // Some implementation in use is ready for the format.
    virtual bool IsReadyForShow(AdsType adsType) = 0;
};

}  // namespace Kesto_common::AdsService
