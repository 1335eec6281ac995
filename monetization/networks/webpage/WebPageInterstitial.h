#pragma once
// The page's interstitial: ShowAdsInterstitial to the page, ended by its OnAdsInterstitialClose or
// OnAdsInterstitialFailed.
#include "monetization/networks/webpage/WebPageFullScreenScript.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

class WebPageInterstitial : public WebPageFullScreenScript {
public:
    WebPageInterstitial(ExternalCmds::IExternalCmdsService& page, const bool& sdkInited)
        : WebPageFullScreenScript(AdsType::Interstitial, "WebPage - Interstitial", page, sdkInited) {}

    // Asks the page for an interstitial; when none can be asked for now, the callback runs at once.
    void Show(std::function<void()> callback);
    void OnPageAnswer(ExternalRecieveCmdId cmd, const std::string& text) override;

protected:
    void Abandon() override { _onClose = nullptr; }

private:
    std::function<void()> _onClose;  // the caller's close callback of the pending show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
