#pragma once
// The page's rewarded ad: ShowAdsReward to the page, ended by its OnAdsRewardClose or OnAdsRewardFailed. It pays
// when the page reported OnAdsRewardRecieved before the close or up to REWARD_WAIT_SECONDS of real time after it,
// and it pays at most once per show: a reward after the answer is one line and dropped.
#include "monetization/networks/webpage/WebPageFullScreenScript.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

class WebPageReward : public WebPageFullScreenScript {
public:
    static constexpr float REWARD_WAIT_SECONDS = 0.25f;  // real seconds a late reward is waited for after the close

    WebPageReward(ExternalCmds::IExternalCmdsService& page, const bool& sdkInited)
        : WebPageFullScreenScript(AdsType::Reward, "WebPage - Reward", page, sdkInited) {}
    ~WebPageReward() override;

    // Asks the page for a rewarded ad; when none can be asked for now, the callback hears false at once.
    void Show(std::function<void(bool)> callback);
    void OnPageAnswer(ExternalRecieveCmdId cmd, const std::string& text) override;

protected:
    void Abandon() override;

private:
    void Answer(bool rewarded, bool failed);

    std::function<void(bool)> _onClose;                    // the caller's close callback of the pending show
    bool _isRewarded = false;                              // the page reported the reward during this show
    std::optional<engine::SequenceHandle> _waitReward;     // the wait for a late reward after the close
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
