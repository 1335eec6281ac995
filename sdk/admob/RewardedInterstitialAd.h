#pragma once
// Admob's Rewarded interstitial ad (stand-in): loaded by ad unit id, shown once, then destroyed by its owner.
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class RewardedInterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // The completion runs on the worker thread with the ad, or none and the load error.
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<RewardedInterstitialAd>, AdErrorPtr)> onLoaded);
    // onReward runs on the worker thread once the ad was watched.
    void Show(std::function<void(Reward)> onReward) { ShowAd(onReward ? std::move(onReward) : [](Reward) {}); }
};

}  // namespace sdk::admob
