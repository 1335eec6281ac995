/*
 * Carries one full-screen request from readiness check to its end. BeginShow arms the time limit
 * and sends the command; then either a derived script's answer handling calls EndShow, or the
 * limit expires and calls Abandon. Readiness needs both _isShowing and _rest to be clear.
 */
#include "monetization/networks/webpage/WebPageFullScreenScript.h"

#include <fmt/format.h>

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage {

WebPageFullScreenScript::WebPageFullScreenScript(AdsType adsType, std::string scriptName,
                                                 ExternalCmds::IExternalCmdsService& page, const bool& sdkInited)
    : BaseAdScript(adsType), _page(page), _sdkInited(sdkInited), scriptName(std::move(scriptName)) {}

// Both waits capture this object, so they must not outlive it.
WebPageFullScreenScript::~WebPageFullScreenScript() {
    if (_rest) StopSequence(*_rest);
    if (_answerLimit) StopSequence(*_answerLimit);
}

void WebPageFullScreenScript::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    App::MobileStoreConfig unused;
    BeginInit(scriptName, runner, executor, appConfig, unused);
    _isInitialised = true;
}

bool WebPageFullScreenScript::IsReadyToShow() { return _isInitialised && _sdkInited && !_isShowing && !_rest; }

void WebPageFullScreenScript::BeginShow(ExternalSendingCmdId cmd) {
    _isShowing = true;
    if (_answerLimit) StopSequence(*_answerLimit);
    // The limit is armed before the command goes out, so an answer that arrives during Send finds
    // a handle to cancel.
    _answerLimit = Wait(ANSWER_LIMIT_SECONDS, [this] {
        _answerLimit.reset();
        ScriptLog(fmt::format("The page did not end the show in {0} s: it is given up", ANSWER_LIMIT_SECONDS));
        _isShowing = false;
        Abandon();
    });
    _page.Send(cmd);
}

void WebPageFullScreenScript::EndShow(bool failed) {
    _isShowing = false;
    if (_answerLimit) StopSequence(*_answerLimit);
    _answerLimit.reset();
    if (!failed) return;
    if (_rest) StopSequence(*_rest);
    // While _rest holds a handle IsReadyToShow is false; the reset here opens the format again.
    _rest = Wait(FAILURE_REST_SECONDS, [this] { _rest.reset(); });
}

void WebPageFullScreenScript::NoRequest(ExternalRecieveCmdId cmd) {
    ScriptLog(fmt::format("No show waits for {0}: dropped", ExternalCmds::Name(cmd)));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::WebPage
