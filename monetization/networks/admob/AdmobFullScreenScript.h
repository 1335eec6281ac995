#pragma once
// What Admob's four full-screen scripts share: one held ad, its load and the load's answer, the three full-screen
// events handed to the main thread, and the delayed next load that a pending one never shortens.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BaseAdScript.h"
#include "sdk/admob/AdRequest.h"
#include "sdk/admob/FullScreenAd.h"

#include <memory>
#include <optional>
#include <string>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobFullScreenScript : public BaseAdScript {
public:
    ~AdmobFullScreenScript() override;

    // Takes the store's settings, names the script, logs "Init", keeps the two services and loads the first ad.
    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    void LoadAd();
    // An ad is held and the SDK says it can be shown.
    bool IsReadyToShow() override { return _ad && _ad->CanShowAd(); }
    bool IsExecutingNow() override { return _isShowing; }
    // Drops the held ad (detached and destroyed in the SDK).
    void DestroyAd();
    // Drops the held ad and schedules a load in `seconds` of real time, unless one is pending already.
    void RequestNewAdAfter(float seconds);

    // The SDK's answers: the load's on any thread; the three events' handlers hand their work to the main thread.
    void AdLoadCallback(std::shared_ptr<sdk::admob::FullScreenAd> ad, sdk::admob::AdErrorPtr loadAdError);
    void SubscribeOpeningCallbacks();
    void UnSubscribeOpeningCallbacks();
    virtual void OnOpened();
    virtual void OnFailedToOpen(const std::string& message) = 0;
    virtual void OnClosed() = 0;

protected:
    AdmobFullScreenScript(AdsType adsType, std::string scriptName, bool quoteLoadFailure);
    // Asks the SDK for this script's kind of ad, with AdLoadCallback as the completion.
    virtual void RequestAd(const sdk::admob::AdRequest& request) = 0;
    void MainThreadOnLoaded(std::shared_ptr<sdk::admob::FullScreenAd> ad, const std::string& message);
    // The held ad as its own kind.
    template <typename Ad>
    std::shared_ptr<Ad> HeldAd() const {
        return std::static_pointer_cast<Ad>(_ad);
    }

    App::MobileStoreConfig _mobileStoreConfig;                // the target store's settings, taken in Init
    std::shared_ptr<sdk::admob::FullScreenAd> _ad;            // the loaded ad; none while loading or waiting
    std::optional<engine::SequenceHandle> _waitForStartLoad;  // the pending delayed load
    bool _isShowing = false;                                  // the ad is on screen (from the SDK's opened event)

private:
    const std::string scriptName;
    const bool quoteLoadFailure;  // the load failure's message is closed by a quote
    sdk::SdkEvent<>::Token openedToken = 0, closedToken = 0;
    sdk::SdkEvent<sdk::admob::AdErrorPtr>::Token failedToken = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
