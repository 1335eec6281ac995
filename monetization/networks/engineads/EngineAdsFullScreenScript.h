#pragma once
// What the vendor network's interstitial and rewarded scripts share: one placement loaded, marked used when shown,
// and the next load after a delay; each script is its placement's load and show listener, and every notification
// is handed to the main thread.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BaseAdScript.h"
#include "sdk/engineads/EngineAdsListeners.h"

#include <optional>
#include <string>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

class EngineAdsFullScreenScript : public BaseAdScript, public sdk::engineads::ILoadListener,
                                  public sdk::engineads::IShowListener {
public:
    ~EngineAdsFullScreenScript() override;

    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    // Asks for the placement unless one is loaded and unused.
    void LoadAd();
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowing; }
    // Schedules a load in `seconds` of real time, unless one is pending already.
    void RequestNewAdAfter(float seconds);
    // There is no ad object to destroy.
    void DestroyAd() {}

    // Listener operations (the SDK's thread).
    void OnAdLoaded(const std::string& placementId) override;
    void OnAdFailedToLoad(const std::string& placementId, sdk::engineads::LoadError error, const std::string& message) override;
    void OnShowFailure(const std::string& placementId, sdk::engineads::ShowError error, const std::string& message) override;
    void OnShowStart(const std::string& placementId) override;
    void OnShowClick(const std::string&) override {}
    void OnShowComplete(const std::string& placementId, sdk::engineads::ShowCompletionState state) override;

protected:
    EngineAdsFullScreenScript(AdsType adsType, std::string scriptName) : BaseAdScript(adsType), scriptName(std::move(scriptName)) {}
    virtual const std::string& PlacementId() const = 0;
    // Marks the loaded ad used and shows the placement (after the caller's ready check).
    void ShowPlacement();
    virtual void CloseAfterFailure() = 0;
    virtual void CloseAfterComplete(sdk::engineads::ShowCompletionState state) = 0;

    App::MobileStoreConfig _mobileStoreConfig;                // the target store's settings, taken in Init
    std::optional<engine::SequenceHandle> _waitForStartLoad;  // the pending delayed load
    bool _isShowing = false;                                  // an ad is on screen
    bool _isLoaded = false;                                   // a loaded ad not yet used

private:
    const std::string scriptName;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
