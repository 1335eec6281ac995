#pragma once
// The vendor network's banner: loaded once at the top, then shown and hidden on request; a failed load is only
// logged. Its reported size is the screen's width and 50 dp (90 on tablets) in pixels while shown.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BannerPos.h"
#include "monetization/ads/BaseAdScript.h"
#include "sdk/engineads/EngineAdsSdk.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

class EngineAdsBanner : public BaseAdScript {
public:
    static constexpr float PHONE_DIAGONAL_INCHES = 6.5f;  // larger screens count as tablets
    static constexpr float PHONE_HEIGHT_DP = 50;
    static constexpr float TABLET_HEIGHT_DP = 90;

    EngineAdsBanner() : BaseAdScript(AdsType::Banner) {}

    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    void LoadAd();
    void Show();
    void Hide();
    engine::Vector2 GetBannerSize() const;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }

    static float DeviceDiagonalSizeInInches();
    // Throws std::invalid_argument for a position without a counterpart.
    static sdk::engineads::BannerPosition ConvertBannerPos_Kesto2EngineAds(BannerPos pos);

private:
    App::MobileStoreConfig _mobileStoreConfig;  // the target store's settings, taken in Init
    sdk::engineads::BannerPosition _bannerPosition = sdk::engineads::BannerPosition::TOP_CENTER;  // set in Init
    bool _isShowingNominaly = false;            // shown on request and not hidden since
    bool _isLoaded = false;                     // the banner has loaded
    float _deviceDiagonalInInches = 0;          // inches, measured in Init
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
