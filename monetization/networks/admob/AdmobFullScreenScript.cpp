/*
 * Runs the load cycle shared by the full-screen ads: LoadAd builds a request, the derived
 * RequestAd sends it, and AdLoadCallback brings the answer to the main thread. A loaded ad is kept
 * in `_ad` with its three events subscribed; a failed load leads to a delayed retry. Derived
 * classes handle closing and failed opening.
 */
#include "monetization/networks/admob/AdmobFullScreenScript.h"

#include "appframe/config/TargetStore.h"
#include "monetization/networks/admob/AdmobRequestCreator.h"

namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob {

using StoreImplementations::Stores::TargetStore;

AdmobFullScreenScript::AdmobFullScreenScript(AdsType adsType, std::string name, bool quote)
    : BaseAdScript(adsType), scriptName(std::move(name)), quoteLoadFailure(quote) {}

AdmobFullScreenScript::~AdmobFullScreenScript() {
    // The wait and the ad's handlers capture `this`, so both are detached before the members go.
    if (_waitForStartLoad) StopSequence(*_waitForStartLoad);
    UnSubscribeOpeningCallbacks();
}

void AdmobFullScreenScript::Init(engine::Component* runner, IMainThreadExecutor* executor, const AppConfig& appConfig) {
    // Fills `_mobileStoreConfig`, from which LoadAd builds its request.
    BeginInit(scriptName, runner, executor, appConfig, _mobileStoreConfig);
    LoadAd();
}

void AdmobFullScreenScript::LoadAd() {
    ScriptLog("LoadAd");
    RequestAd(AdmobRequestCreator::Inst().CreateAdRequest(_mobileStoreConfig));
}

void AdmobFullScreenScript::AdLoadCallback(std::shared_ptr<sdk::admob::FullScreenAd> ad,
                                           sdk::admob::AdErrorPtr loadAdError) {
    const std::string message = loadAdError ? loadAdError->GetMessage() : "null";
    // The captured pointer keeps the ad alive until the main thread takes it over.
    CallInMainThread([this, ad = std::move(ad), message] { MainThreadOnLoaded(ad, message); });
}

void AdmobFullScreenScript::MainThreadOnLoaded(std::shared_ptr<sdk::admob::FullScreenAd> ad, const std::string& message) {
    if (ad) {
        ScriptLog("OnLoaded");
        _ad = std::move(ad);
        SubscribeOpeningCallbacks();
        return;
    }
    // For the message "No fill" this logs OnLoadFail: 'No fill' with quoting on, and the same
    // without the last quote with it off.
    ScriptLog("OnLoadFail: '" + message + (quoteLoadFailure ? "'" : ""));
    DestroyAd();
    RequestNewAdAfter(static_cast<float>(_mobileStoreConfig.Admob_waitLoadAfterErrorSeconds));
}

void AdmobFullScreenScript::SubscribeOpeningCallbacks() {
    if (!_ad) return;
    openedToken = _ad->OnAdFullScreenContentOpened.Add([this] { CallInMainThread([this] { OnOpened(); }); });
    failedToken = _ad->OnAdFullScreenContentFailed.Add([this](sdk::admob::AdErrorPtr error) {
        const std::string message = error ? error->GetMessage() : "null";
        CallInMainThread([this, message] { OnFailedToOpen(message); });
    });
    closedToken = _ad->OnAdFullScreenContentClosed.Add([this] { CallInMainThread([this] { OnClosed(); }); });
}

void AdmobFullScreenScript::UnSubscribeOpeningCallbacks() {
    if (!_ad) return;
    _ad->OnAdFullScreenContentOpened.Remove(openedToken);
    _ad->OnAdFullScreenContentFailed.Remove(failedToken);
    _ad->OnAdFullScreenContentClosed.Remove(closedToken);
}

void AdmobFullScreenScript::OnOpened() {
    ScriptLog("OnOpened");
    _isShowing = true;
}

void AdmobFullScreenScript::DestroyAd() {
    if (!_ad) return;
    // Needs `_ad` still set, because the tokens are removed from the ad itself; hence it comes
    // before the reset.
    UnSubscribeOpeningCallbacks();
    _ad->Destroy();
    _ad.reset();
}

void AdmobFullScreenScript::RequestNewAdAfter(float seconds) {
    // The held ad is dropped even when a pending wait makes the rest of the call do nothing.
    DestroyAd();
    if (_waitForStartLoad) return;
    _waitForStartLoad = Wait(seconds, [this] {
        LoadAd();
        // Frees the slot, so the next failure or close can schedule a load again.
        _waitForStartLoad.reset();
    });
}

}  // namespace KestoSubmodules::KestoCommon::AdsService::Implementations::Admob
