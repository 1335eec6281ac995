#pragma once
// The vendor network's interstitials.
#include "monetization/networks/engineads/EngineAdsFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

class EngineAdsInterstitial : public EngineAdsFullScreenScript {
public:
    EngineAdsInterstitial() : EngineAdsFullScreenScript(AdsType::Interstitial, "EngineAds - Interstitial") {}
    // Shows the loaded ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void()> callback) {
        if (!IsReadyToShow()) return;
        _callOnClose = std::move(callback);
        ShowPlacement();
    }

protected:
    const std::string& PlacementId() const override { return _mobileStoreConfig.EngineAds_idInterstitial; }
    void CloseAfterFailure() override {
        if (_callOnClose) _callOnClose();
    }
    void CloseAfterComplete(sdk::engineads::ShowCompletionState) override {
        ScriptLog("OnClosed");
        _isShowing = false;
        if (_callOnClose) _callOnClose();
    }

private:
    std::function<void()> _callOnClose;  // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
