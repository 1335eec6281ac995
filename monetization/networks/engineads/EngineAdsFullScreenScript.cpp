/*
 * Carries one placement through load, show and delayed reload, with the SDK answering through the
 * listener methods. Those methods pass their work to the main thread, where the flags change and
 * the derived script's close hooks run. A failed load, a failed show and a completed show each
 * schedule the next load, which keeps the cycle going.
 */
#include "monetization/networks/engineads/EngineAdsFullScreenScript.h"

#include "appframe/config/TargetStore.h"
#include "sdk/engineads/EngineAdsSdk.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds {

EngineAdsFullScreenScript::~EngineAdsFullScreenScript() {
    // The delayed load calls back into this object, so it must not outlive it.
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
}

void EngineAdsFullScreenScript::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    // The settings must be filled before the load, since the failure handler takes its retry delay
    // from them.
    BeginInit(scriptName, runner, executor, appConfig, _mobileStoreConfig);
    LoadAd();
}

void EngineAdsFullScreenScript::LoadAd() {
    if (_isLoaded) return;
    ScriptLog("LoadAd");
    sdk::engineads::Advertisement::Load(PlacementId(), this);
}

void EngineAdsFullScreenScript::ShowPlacement() {
    ScriptLog("Show");
    // Marked used before the show, so the ad cannot be shown twice and the next LoadAd is not
    // skipped. A show that fails has used it up as well.
    _isLoaded = false;
    sdk::engineads::Advertisement::Show(PlacementId(), this);
}

void EngineAdsFullScreenScript::RequestNewAdAfter(float seconds) {
    // The pending load keeps its own delay: a request for 5 seconds made while one of 30 is
    // waiting changes nothing.
    if (_waitForStartLoad) return;
    _waitForStartLoad = Wait(seconds, [this] {
        LoadAd();
        _waitForStartLoad.reset();
    });
}

void EngineAdsFullScreenScript::OnAdLoaded(const std::string&) {
    CallInMainThread([this] {
        ScriptLog("OnLoaded");
        _isLoaded = true;
    });
}

void EngineAdsFullScreenScript::OnAdFailedToLoad(const std::string& placementId, sdk::engineads::LoadError error,
                                                 const std::string& message) {
    // The text is built before the hand-over and captured by value, because the parameters are
    // references that may end with this call.
    const std::string text = placementId + " - " + std::string(sdk::engineads::NameOf(error)) + " - " + message;
    CallInMainThread([this, text] {
        ScriptLog("OnLoadFail: '" + text + "'");
        RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.EngineAds_waitLoadAfterErrorSeconds));
    });
}

void EngineAdsFullScreenScript::OnShowFailure(const std::string& placementId, sdk::engineads::ShowError error,
                                              const std::string& message) {
    const std::string text = placementId + " - " + std::string(sdk::engineads::NameOf(error)) + " - " + message;
    CallInMainThread([this, text] {
        ScriptLog("OnFailedToOpen: '" + text + "'");
        // Cleared before the hook, so code run from CloseAfterFailure already sees
        // IsExecutingNow() as false.
        _isShowing = false;
        CloseAfterFailure();
        RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.EngineAds_waitLoadAfterErrorSeconds));
    });
}

void EngineAdsFullScreenScript::OnShowStart(const std::string&) {
    CallInMainThread([this] {
        ScriptLog("OnOpened");
        // Set by the SDK's start notice, not by ShowPlacement, so IsExecutingNow() is still false
        // between the two.
        _isShowing = true;
    });
}

void EngineAdsFullScreenScript::OnShowComplete(const std::string&, sdk::engineads::ShowCompletionState state) {
    CallInMainThread([this, state] {
        // Unlike OnShowFailure, this does not touch _isShowing itself; the derived script receives
        // the completion state and handles the close before the next load is scheduled.
        CloseAfterComplete(state);
        RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.EngineAds_waitLoadAfterNormalSeconds));
    });
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::EngineAds
