#pragma once
// Admob's app-open ad (stand-in): loaded by ad unit id for a screen orientation, shown once, then destroyed.
#include "engine/render/ScreenOrientation.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class AppOpenAd : public FullScreenAd {
public:
    using FullScreenAd::FullScreenAd;
    // The completion runs on the worker thread with the ad, or none and the load error.
    static void Load(const std::string& adUnitId, engine::ScreenOrientation orientation, const AdRequest& request,
                     std::function<void(std::shared_ptr<AppOpenAd>, AdErrorPtr)> onLoaded);
    void Show() { ShowAd(nullptr); }
};

}  // namespace sdk::admob
