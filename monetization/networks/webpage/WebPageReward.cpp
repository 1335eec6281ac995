/*
 * Holds a rewarded show open until the reward question is settled. OnPageAnswer records the reward
 * in _isRewarded and a close without one in _waitReward; Answer then ends the show and calls back.
 * _isShowing stays true during that wait, so a late reward still gets past the first check and no
 * new show can begin.
 */
#include "monetization/networks/webpage/WebPageReward.h"

#include "monetization/ads/NetworkText.h"

#include <utility>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

WebPageReward::~WebPageReward() {
    if (_waitReward) StopSequence(*_waitReward);
}

void WebPageReward::Show(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) {
        ScriptLog("Show refused: not ready");
        if (callback) callback(false);
        return;
    }
    ScriptLog("Show");
    _onClose = std::move(callback);
    _isRewarded = false;
    BeginShow(ExternalSendingCmdId::ShowAdsReward);
}

void WebPageReward::OnPageAnswer(ExternalRecieveCmdId cmd, const std::string& text) {
    if (!_isShowing) {
        NoRequest(cmd);
        return;
    }
    switch (cmd) {
        case ExternalRecieveCmdId::OnAdsRewardOpen: ScriptLog("Opened"); break;
        case ExternalRecieveCmdId::OnAdsRewardRecieved:
            if (_isRewarded) {
                NoRequest(cmd);  // a second reward of one show pays nothing
                break;
            }
            ScriptLog("Rewarded");
            _isRewarded = true;
            // A close at 0 s starts the wait; a reward at 0.1 s lands here and pays. With none by
            // 0.25 s the wait itself answers false.
            if (_waitReward) Answer(true, false);  // late, but within the wait
            break;
        case ExternalRecieveCmdId::OnAdsRewardClose:
            if (_waitReward) {
                NoRequest(cmd);
                break;
            }
            ScriptLog(std::string("Closed: ") + (_isRewarded ? "gained" : "no reward yet, waiting"));
            if (_isRewarded) Answer(true, false);
            else _waitReward = Wait(REWARD_WAIT_SECONDS, [this] {
                // Cleared first, so Answer does not stop the sequence that is running this
                // callback.
                _waitReward.reset();
                Answer(_isRewarded, false);
            });
            break;
        case ExternalRecieveCmdId::OnAdsRewardFailed:
            ScriptLog("Failed " + text);
            Answer(false, true);
            break;
        default: break;
    }
}

void WebPageReward::Answer(bool rewarded, bool failed) {
    if (_waitReward) StopSequence(*_waitReward);
    _waitReward.reset();
    ScriptLog(fmt::format("HandleOnClose: gain={0}", BoolText(rewarded)));
    EndShow(failed);
    if (auto callback = std::exchange(_onClose, nullptr)) callback(rewarded);
}

// A close just before the time limit can leave the reward wait running; unless stopped, it could
// answer into the next show.
void WebPageReward::Abandon() {
    if (_waitReward) StopSequence(*_waitReward);
    _waitReward.reset();
    _onClose = nullptr;
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
