#include "monetization/networks/admob/AdmobReward.h"

#include "engine/time/Time.h"
#include "monetization/ads/NetworkText.h"
#include "sdk/admob/RewardedAd.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

AdmobReward::~AdmobReward() {
    if (_waitEarnReward) StopSequence(*_waitEarnReward);
}

void AdmobReward::RequestAd(const sdk::admob::AdRequest& request) {
    sdk::admob::RewardedAd::Load(_mobileStoreConfig.Admob_idReward, request,
                                 [this](std::shared_ptr<sdk::admob::RewardedAd> ad, sdk::admob::AdErrorPtr error) {
                                     AdLoadCallback(std::move(ad), std::move(error));
                                 });
}

void AdmobReward::Show(std::function<void(bool)> callback) {
    if (!IsReadyToShow()) return;
    ScriptLog("Show");
    _onClose = std::move(callback);
    _isPlayerEarnReward = false;
    HeldAd<sdk::admob::RewardedAd>()->Show([this](sdk::admob::Reward reward) {
        CallInMainThread([this, reward] { OnEarnedReward(reward); });
    });
}

void AdmobReward::OnEarnedReward(const sdk::admob::Reward&) {
    ScriptLog("OnEarnedReward ");
    _isPlayerEarnReward = true;
}

void AdmobReward::OnFailedToOpen(const std::string& message) {
    ScriptLog("OnFailedToOpen: " + message);
    _isShowing = false;
    if (_onClose) _onClose(false);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobReward::OnClosed() {
    ScriptLog(std::string("OnClosed: ") + (_isPlayerEarnReward ? "gained" : "No reward! WAIT!"));
    if (_isPlayerEarnReward) {
        HandleOnClose();
        return;
    }
    if (_waitEarnReward) StopSequence(*_waitEarnReward);
    _waitEarnReward = StartSequence(WaitEarnReward(REWARD_WAIT_SECONDS, [this] { HandleOnClose(); }));
}

engine::Sequence AdmobReward::WaitEarnReward(float limit, std::function<void()> onEnd) {
    const double start = engine::Clock::Current()->realtime;
    while (!_isPlayerEarnReward && engine::Clock::Current()->realtime - start < limit) co_await engine::NextFrame();
    ScriptLog(fmt::format("Spend time: {0}", engine::Clock::Current()->realtime - start));
    if (onEnd) onEnd();
    _waitEarnReward.reset();
}

void AdmobReward::HandleOnClose() {
    ScriptLog(fmt::format("HandleOnClose: gain={0}", BoolText(_isPlayerEarnReward)));
    _isShowing = false;
    if (_onClose) _onClose(_isPlayerEarnReward);
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
