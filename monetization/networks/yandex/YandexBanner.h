#pragma once
// The Yandex banner: sized by the screen (50 dp high on phones, 100 on tablets) across the safe area's width, shown
// and hidden on request, and replaced by a freshly loaded one every `refreshRate` seconds of game time while shown.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BannerPos.h"
#include "monetization/ads/BaseAdScript.h"
#include "sdk/yandex/Banner.h"

#include <memory>
#include <optional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexBanner : public BaseAdScript {
public:
    static constexpr float PHONE_DIAGONAL_INCHES = 6.5f;  // larger screens count as tablets
    static constexpr int PHONE_HEIGHT_DP = 50;
    static constexpr int TABLET_HEIGHT_DP = 100;

    explicit YandexBanner(float refreshRate) : BaseAdScript(AdsType::Banner), refreshRate(refreshRate) {}
    ~YandexBanner() override;

    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    void LoadAd();
    void Show();
    void Hide();
    // The size reported to the ads service, logged; also while hidden. (0, 0) before the first load.
    engine::Vector2 GetBannerSize();
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }
    void RequestNewAdAfter(float seconds);
    void DestroyAd();

    static float DeviceDiagonalSizeInInches();
    static int GetBannerHeightForDevice();
    static int GetScreenWidthDp();
    // Throws std::invalid_argument for a position without a Yandex counterpart.
    static sdk::yandex::AdPosition ConvertBannerPos_Kesto2Yandex(BannerPos pos);

    void RefreshBannerLoop(float seconds);
    void UpdateExistsBanner();
    void HandleAdLoaded();
    void HandleAdFailedToLoad(const std::string& message);

private:
    engine::Sequence RefreshingBanner(float updatingTime);

    std::unique_ptr<sdk::yandex::Banner> _banner;             // the current banner object
    App::MobileStoreConfig _mobileStoreConfig;                // the target store's settings, taken in Init
    std::optional<engine::SequenceHandle> _waitForStartLoad;  // the pending delayed load
    std::optional<engine::SequenceHandle> _reloadingBanner;   // the refresh loop, once started
    engine::Vector2 _bannerMaxPixelSize{0, 0};                // pixels; (0, 0) until the first load is requested
    bool _isShowingNominaly = false;                          // shown on request and not hidden since
    bool _isLoaded = false;                                   // a banner has loaded and may be shown
    float refreshRate;                                        // seconds of game time between replacements; 60
    sdk::SdkEvent<>::Token loadedToken = 0;
    sdk::SdkEvent<sdk::yandex::AdFailureEventArgs>::Token failedToken = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
