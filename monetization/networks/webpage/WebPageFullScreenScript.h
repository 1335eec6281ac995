#pragma once
// What the page's interstitial and rewarded scripts share: a show is a command to the embedding page, and the
// page's answers (open, close, reward, failure) end it. One request at a time: an answer while none is pending is
// one line and dropped. A failure rests the format for FAILURE_REST_SECONDS, so the house source serves meanwhile;
// a request the page never ends is given up after ANSWER_LIMIT_SECONDS without a callback (the ads service's
// emergency release has long given the player the game back by then).
#include "appframe/externalcmds/IExternalCmdsService.h"
#include "monetization/ads/BaseAdScript.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

class WebPageFullScreenScript : public BaseAdScript {
public:
    using ExternalRecieveCmdId = ExternalCmds::ExternalRecieveCmdId;
    using ExternalSendingCmdId = ExternalCmds::ExternalSendingCmdId;

    static constexpr float FAILURE_REST_SECONDS = 15;   // real seconds a format rests after the page failed it
    static constexpr float ANSWER_LIMIT_SECONDS = 120;  // real seconds a show may wait for the page's close

    ~WebPageFullScreenScript() override;

    // Names the script, logs "Init" and keeps the two services; the page needs no loading.
    void Init(engine::Component* sequenceRunner, IMainThreadExecutor* mainThreadExecutor,
              const AppConfig& appConfig) override;
    // Started, the page's SDK is up, no show pending and no rest running.
    bool IsReadyToShow() override;
    bool IsExecutingNow() override { return _isShowing; }
    // One of the page's answers for this format (main thread).
    virtual void OnPageAnswer(ExternalRecieveCmdId cmd, const std::string& text) = 0;

protected:
    WebPageFullScreenScript(AdsType adsType, std::string scriptName, ExternalCmds::IExternalCmdsService& page,
                            const bool& sdkInited);

    // Marks the show pending and sends `cmd` to the page.
    void BeginShow(ExternalSendingCmdId cmd);
    // Ends the pending show; a failed one rests the format.
    void EndShow(bool failed);
    // The line for an answer that no show of this format waits for.
    void NoRequest(ExternalRecieveCmdId cmd);
    // The pending show is given up: forget its callback without calling it.
    virtual void Abandon() = 0;

    bool _isShowing = false;  // a show was sent and the page has not ended it

private:
    ExternalCmds::IExternalCmdsService& _page;
    const bool& _sdkInited;                            // the implementation's: the page reported its SDK up
    const std::string scriptName;
    bool _isInitialised = false;                       // Init has run
    std::optional<engine::SequenceHandle> _rest;       // the rest after a failure
    std::optional<engine::SequenceHandle> _answerLimit;  // the wait for the page to end the show
};

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
