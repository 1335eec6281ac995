#pragma once
// Admob's interstitials: shown on request, the close reported to the caller, the next one loaded after a delay.
#include "monetization/networks/admob/AdmobFullScreenScript.h"

#include <functional>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

class AdmobInterstitial : public AdmobFullScreenScript {
public:
    AdmobInterstitial() : AdmobFullScreenScript(AdsType::Interstitial, "Admob - Interstitial", true) {}

    // Shows the held ad; without one nothing happens and the callback is not invoked.
    void Show(std::function<void()> callback);
    void OnFailedToOpen(const std::string& message) override;
    void OnClosed() override;

protected:
    void RequestAd(const sdk::admob::AdRequest& request) override;

private:
    std::function<void()> _onClose;  // the caller's close callback of the current show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
