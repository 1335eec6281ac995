#pragma once
// The vendor network's rewarded ads: earned exactly when the show completes as watched; no wait for a late reward.
#include "monetization/ads/NetworkText.h"
#include "monetization/networks/engineads/EngineAdsFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

class EngineAdsReward : public EngineAdsFullScreenScript {
public:
    EngineAdsReward() : EngineAdsFullScreenScript(AdsType::Reward, "EngineAds - Reward") {}
    // Shows the loaded ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void(bool)> callback) {
        if (!IsReadyToShow()) return;
        _callOnClose = std::move(callback);
        ShowPlacement();
    }

protected:
    const std::string& PlacementId() const override { return _mobileStoreConfig.EngineAds_idReward; }
    void CloseAfterFailure() override {
        if (_callOnClose) _callOnClose(false);
    }
    void CloseAfterComplete(sdk::engineads::ShowCompletionState state) override {
        const bool earned = state == sdk::engineads::ShowCompletionState::COMPLETED;
        ScriptLog(fmt::format("OnClosed: gain={0}", BoolText(earned)));
        _isShowing = false;
        if (_callOnClose) _callOnClose(earned);
    }

private:
    std::function<void(bool)> _callOnClose;  // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
