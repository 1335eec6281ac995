#pragma once
// Admob's Interstitial ad (stand-in): loaded by ad unit id, shown once, then destroyed by its owner.
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class InterstitialAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // The completion runs on the worker thread with the ad, or none and the load error.
    static void Load(const std::string& adUnitId, const AdRequest& request,
                     std::function<void(std::shared_ptr<InterstitialAd>, AdErrorPtr)> onLoaded);
    void Show() { ShowAd(nullptr); }
};

}  // namespace sdk::admob
