#pragma once
// The game's one door to the ads: a facade component of the start scene that outlives scene changes. The game
// calls only these operations; the ads module supplies the live implementation.
#include "engine/scene/Component.h"

#include <functional>

class AdvController : public engine::Component {
public:
    // The live facade; null until the first one has started (and whenever no ads module runs).
    inline static AdvController* instance = nullptr;

    // Banner on (true) or off (false).
    virtual void ShowHideBanner(bool show) = 0;
    // An interstitial, then `closeCallback`; the callback runs at once when no ad can be shown. Must not be empty.
    virtual void ShowInterstitialWithLoading(std::function<void()> closeCallback) = 0;
    // Whether a rewarded ad could be shown now.
    virtual bool RewardIsReady() = 0;
    // Closes the hint dialog, shows a rewarded ad and reopens the dialog with the hint when the reward was earned.
    virtual void SetRewardAndCloseAdsWindow() = 0;
};
