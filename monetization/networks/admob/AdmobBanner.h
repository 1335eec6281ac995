#pragma once
// Admob's banner: one adaptive banner at the top, hidden as soon as it has loaded, then only shown and hidden on
// request; reloaded only after a failed load. Its reported size carries a 25-pixel margin below.
#include "appframe/config/MobileStoreConfig.h"
#include "monetization/ads/BannerPos.h"
#include "monetization/ads/BaseAdScript.h"
#include "sdk/admob/BannerView.h"

#include <memory>
#include <optional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobBanner : public BaseAdScript {
public:
    static constexpr float SIZE_MARGIN_PIXELS = 25;  // added to the reported height

    AdmobBanner() : BaseAdScript(AdsType::Banner) {}
    ~AdmobBanner() override;

    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    void LoadAd();
    void Show();
    void Hide();
    void DestroyAd();
    void RequestNewAdAfter(float seconds);
    // Pixels: the view's width and height + 25 while shown, else (0, 0).
    engine::Vector2 GetBannerSize() const;
    bool IsReadyToShow() override { return _isLoaded; }
    bool IsExecutingNow() override { return _isShowingNominaly; }

    // The view's events, handed to the main thread.
    void OnLoaded();
    void OnLoadFailed(const std::string& message);
    void OnAdFullScreenContentOpened();
    void OnAdFullScreenContentClosed();
    void OnAdPaid(const sdk::admob::AdValue& adValue);

    // Throws std::invalid_argument for a position without an Admob counterpart.
    static sdk::admob::AdPosition ConvertBannerPos_Kesto2Admob(BannerPos pos);

private:
    App::MobileStoreConfig _mobileStoreConfig;                // the target store's settings, taken in Init
    std::unique_ptr<sdk::admob::BannerView> _bannerView;      // the one banner; none before the first load and after a failure
    std::optional<engine::SequenceHandle> _waitForStartLoad;  // the pending delayed load
    bool _isShowingNominaly = false;                          // shown on request and not hidden since
    bool _isLoaded = false;                                   // loaded and may be shown
    sdk::SdkEvent<>::Token loadedToken = 0;
    sdk::SdkEvent<sdk::admob::AdErrorPtr>::Token failedToken = 0;
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
