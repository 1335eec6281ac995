/*
 * Sends one interstitial request at a time and calls the caller back once, on refusal, close or
 * failure; an Opened answer is logged and leaves the show pending.
 */
#include "monetization/networks/webpage/WebPageInterstitial.h"

#include <utility>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

void WebPageInterstitial::Show(std::function<void()> callback) {
    if (!IsReadyToShow()) {
        ScriptLog("Show refused: not ready");
        if (callback) callback();
        return;
    }
    ScriptLog("Show");
    _onClose = std::move(callback);
    BeginShow(ExternalSendingCmdId::ShowAdsInterstitial);
}

void WebPageInterstitial::OnPageAnswer(ExternalRecieveCmdId cmd, const std::string&) {
    if (!_isShowing) {
        NoRequest(cmd);
        return;
    }
    switch (cmd) {
        case ExternalRecieveCmdId::OnAdsInterstitialOpen: ScriptLog("Opened"); return;
        case ExternalRecieveCmdId::OnAdsInterstitialClose: ScriptLog("Closed"); EndShow(false); break;
        case ExternalRecieveCmdId::OnAdsInterstitialFailed: ScriptLog("Failed"); EndShow(true); break;
        default: return;
    }
    // EndShow has already run, so after a close the callback may start the next show at once.
    // _onClose is emptied first, so that show's own callback is kept.
    if (auto callback = std::exchange(_onClose, nullptr)) callback();
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
