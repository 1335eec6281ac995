#pragma once
// Yandex interstitials: shown on request, the dismissal reported to the caller, the next one loaded after a delay.
#include "monetization/networks/yandex/YandexFullScreenScript.h"
#include "sdk/yandex/YandexFullScreenAd.h"

#include <functional>
#include <memory>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex {

class YandexInterstitial : public YandexFullScreenScript {
public:
    YandexInterstitial() : YandexFullScreenScript(AdsType::Interstitial, "Yandex - Interstitial") {}
    ~YandexInterstitial() override { DestroyAd(); }

    void LoadAd() override;
    bool IsReadyToShow() override { return _interstitialAd && _interstitialAd->IsLoaded(); }
    // Shows the loaded ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void()> callback);
    void DestroyAd() override;

    // The SDK's events, on the main thread.
    void HandleInterstitialAdLoaded();
    void HandleInterstitialAdFailedToLoad(const std::string& message);
    void HandleInterstitialAdDismissed();
    void HandleInterstitialAdFailedToShow(const std::string& message);

private:
    std::unique_ptr<sdk::yandex::Interstitial> _interstitialAd;  // the current ad object
    std::function<void()> _onClose;                              // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Yandex
