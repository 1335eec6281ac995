/*
 * Loads an app-open ad through the shared full-screen base and shows it when the SDK reports the
 * app in the foreground. Init subscribes to app state changes and passes each one to the main
 * thread, where OnAppStateChanged decides whether Show is called. Show raises OnBeforeShow, and
 * the SDK's closed or failed event later raises OnAfterClose, drops the used ad and schedules the
 * next load.
 */
#include "monetization/networks/admob/AdmobAppOpen.h"

#include "appframe/config/TargetStore.h"
#include "sdk/admob/AdmobSdk.h"
#include "sdk/admob/AppOpenAd.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

AdmobAppOpen::~AdmobAppOpen() {
    // The token stays 0 when Init returned early or found no SDK, and then there is nothing to
    // remove.
    if (appStateToken)
        if (auto* sdk = sdk::admob::AdmobSdk::Current()) sdk->AppStateChanged().Remove(appStateToken);
}

void AdmobAppOpen::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    const auto* config = appConfig.TargetStoreConfig();
    // Returning before the base Init means that no ad is requested and no state change is listened
    // to, so IsReadyToShow stays false.
    if (!config || !config->Admob_useAppOpen) return;
    AdmobFullScreenScript::Init(runner, executor, appConfig);
    if (auto* sdk = sdk::admob::AdmobSdk::Current())
        appStateToken = sdk->AppStateChanged().Add([this](sdk::admob::AppState state) {
            CallInMainThread([this, state] { OnAppStateChanged(state); });
        });
}

void AdmobAppOpen::RequestAd(const sdk::admob::AdRequest& request) {
    sdk::admob::AppOpenAd::Load(_mobileStoreConfig.Admob_idAppopen, _mobileStoreConfig.Admob_appOpenOrientation, request,
                                [this](std::shared_ptr<sdk::admob::AppOpenAd> ad, sdk::admob::AdErrorPtr error) {
                                    AdLoadCallback(std::move(ad), std::move(error));
                                });
}

void AdmobAppOpen::Show(std::function<void()> callback) {
    // A refused show drops the callback without calling it and raises no event.
    if (!IsReadyToShow() || _isPaused) return;
    ScriptLog("Show");
    // Stored before the ad is shown, so the closing handlers find it; a foreground show passes
    // nullptr and thereby replaces an earlier callback.
    _onClose = std::move(callback);
    OnBeforeShow.Invoke();
    // RequestAd loads only AppOpenAd objects, which is what makes the unchecked cast in HeldAd
    // valid.
    HeldAd<sdk::admob::AppOpenAd>()->Show();
}

void AdmobAppOpen::OnAppStateChanged(sdk::admob::AppState state) {
    const std::string_view name = sdk::admob::AppStateName(state);
    if (state != sdk::admob::AppState::Foreground) {
        ScriptLog(fmt::format("App State is '{0}' - no actions", name));
    } else if (_isPaused) {
        ScriptLog(fmt::format("App State is '{0}' - PAUSED!", name));
    } else if (IsReadyToShow()) {
        ScriptLog(fmt::format("App State is '{0}' - SHOW!", name));
        Show(nullptr);
    } else {
        ScriptLog(fmt::format("App State is '{0}' - NOT LOADED!", name));
    }
}

void AdmobAppOpen::OnFailedToOpen(const std::string& message) {
    ScriptLog("OnFailedToOpen: '" + message + "'");
    OnAfterClose.Invoke();
    if (_onClose) _onClose();
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobAppOpen::OnClosed() {
    ScriptLog("OnClosed");
    OnAfterClose.Invoke();
    // Cleared before the callback, which therefore sees IsExecutingNow as false, while
    // OnAfterClose listeners still see true after an opened ad.
    _isShowing = false;
    if (_onClose) _onClose();
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterNormalSeconds));
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
