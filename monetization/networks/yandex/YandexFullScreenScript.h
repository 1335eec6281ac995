#pragma once
// What the Yandex interstitial and rewarded scripts share: the store's settings, the held ad object, the delayed
// next load that a pending one never shortens, and the SDK's events handed to the main thread.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BaseAdScript.h"

#include <optional>
#include <string>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexFullScreenScript : public BaseAdScript {
public:
    ~YandexFullScreenScript() override;

    // Takes the store's settings, names the script, logs "Init", keeps the two services and loads the first ad.
    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    virtual void LoadAd() = 0;
    bool IsExecutingNow() override { return _isShowing; }
    // Destroys and clears the held ad.
    virtual void DestroyAd() = 0;
    // Destroys the held ad and schedules a load in `seconds` of real time, unless one is pending already.
    void RequestNewAdAfter(float seconds);

protected:
    YandexFullScreenScript(AdsType adsType, std::string scriptName) : BaseAdScript(adsType), scriptName(std::move(scriptName)) {}

    App::MobileStoreConfig _mobileStoreConfig;                // the target store's settings, taken in Init
    std::optional<engine::SequenceHandle> _waitForStartLoad;  // the pending delayed load
    bool _isShowing = false;                                  // the ad is on screen (from the show call)

private:
    const std::string scriptName;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
