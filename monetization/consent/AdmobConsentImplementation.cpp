/*
 * Runs the consent flow over the SDK's callbacks. Init starts a sequence that refreshes the
 * consent information, loads a form, shows it if required and then keeps a form in stock for
 * later. Update, Load and ShowForm share one pattern: store the callbacks, call the SDK, move the
 * completion to the main thread, check that the provider still exists, then answer. Each kind of
 * request has one slot for outside callers and one for the sequence, so the two can overlap.
 */
#include "monetization/consent/AdmobConsentImplementation.h"

#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/IMainThreadExecutor.h"
#include "monetization/ads/NetworkText.h"

#include <fmt/format.h>

namespace KestoSubmodules::KestoCommon::Consent {

using AdsService::Implementations::BoolText;
using sdk::consent::ConsentInformation;
using sdk::consent::ConsentStatus;

AdmobConsentImplementation::AdmobConsentImplementation() { ScriptName("AdmobConsentManager"); }

AdmobConsentImplementation::~AdmobConsentImplementation() {
    *alive = false;
    // The sequence is run by the runner and uses this object's members, so it must not outlive it.
    if (startUp) startUp->Stop();
}

// A null error stands for success and gives an empty text.
std::string AdmobConsentImplementation::ErrorText(const sdk::consent::FormErrorPtr& error) {
    return error ? fmt::format("{0} - {1}", error->ErrorCode, error->Message) : std::string();
}

bool AdmobConsentImplementation::IsNeedRevokeButton() const {
    const ConsentStatus s = ConsentInformation::GetConsentStatus();
    return s == ConsentStatus::Obtained || s == ConsentStatus::Required;
}

// The executor is stored before the sequence starts, because each request copies it for its
// completion. Without a runner nothing starts by itself.
void AdmobConsentImplementation::Init(IMainThreadExecutor* executor, General::Scripts::GlobalSequenceRunner* runner) {
    mainThreadExecutor = executor;
    sequenceRunner = runner;
    if (sequenceRunner) startUp = sequenceRunner->StartSequence(StartUp());
}

engine::Sequence AdmobConsentImplementation::StartUp() {
    co_await engine::NextFrame();
    isUpdated = false;
    for (;;) {
        // The flag goes up before the request, so that a completion arriving during the call is
        // not overwritten and the wait below still ends.
        isUpdatingNow = true;
        Update(nullptr, [this](bool success, const std::string&) {
            isUpdatingNow = false;
            isUpdated = success;
        });
        while (isUpdatingNow) co_await engine::NextFrame();
        if (isUpdated) break;
        co_await engine::WaitSecondsRealtime(RETRY_SECONDS);
    }
    wasShownedOnStart = false;
    // Runs for the rest of the provider's life. A showing, whether from here or from the revoke
    // button, uses up the form, and the next pass loads another.
    for (;;) {
        while (!ConsentInformation::IsConsentFormAvailable()) co_await engine::NextFrame();
        while (!consentForm) {
            isFormLoadingNow = true;
            // The reported result is ignored because the loop tests consentForm itself; a form
            // brought in by another caller's load ends it just as well.
            Load(nullptr, [this](bool, const std::string&) { isFormLoadingNow = false; });
            while (isFormLoadingNow) co_await engine::NextFrame();
            if (!consentForm) co_await engine::WaitSecondsRealtime(RETRY_SECONDS);
        }
        if (wasShownedOnStart || ConsentInformation::GetConsentStatus() != ConsentStatus::Required) {
            // With a form available and loaded, neither wait above suspends, so without this frame
            // the loop would spin and block the thread.
            co_await engine::NextFrame();
            continue;
        }
        // Set before the showing, so a form that fails to show is not tried again by this
        // sequence.
        wasShownedOnStart = true;
        isDismissed = false;
        // Dismissal and error both end the wait; the loop then reads the status afresh.
        ShowForm(nullptr, [this](bool, const std::string&) { isDismissed = true; });
        while (!isDismissed) co_await engine::NextFrame();
    }
}

void AdmobConsentImplementation::UpdateConsentInfo(Callback callback) { Update(std::move(callback), nullptr); }

void AdmobConsentImplementation::Update(Callback callback, Callback startUpDone) {
    ScriptLog("UpdateConsentInfo");
    // The outside slot is replaced even by an empty callback, the sequence's slot only by a real
    // one. A tester's refresh therefore leaves a waiting sequence registered, and whichever
    // request completes first releases it.
    onUpdateConsentInfo = std::move(callback);
    if (startUpDone) startUpUpdate = std::move(startUpDone);
    sdk::consent::ConsentRequestParameters request;
    request.TagForUnderAgeOfConsent = false;
    request.ConsentDebugSettings.Geography = sdk::consent::DebugSettings::DebugGeography::Disabled;
    request.ConsentDebugSettings.TestDeviceHashedIds = {};
    IMainThreadExecutor* executor = mainThreadExecutor;
    // The SDK's callback works on these copies and touches no member, as the provider may be gone
    // by then. The flag is checked on the main thread, just before the members are used.
    std::weak_ptr<bool> weak = alive;
    ConsentInformation::Update(request, [this, executor, weak](sdk::consent::FormErrorPtr error) {
        if (!executor) return;
        executor->ExecuteInMainThread([this, weak, error] {
            if (!weak.lock() || !*weak.lock()) return;
            if (error) {
                ScriptLog("OnConsentInfoUpdated - error: '" + ErrorText(error) + "'");
            } else {
                ScriptLog(fmt::format("OnConsentInfoUpdated - available: {0}, status: {1}.",
                                      BoolText(ConsentInformation::IsConsentFormAvailable()),
                                      sdk::consent::NameOf(ConsentInformation::GetConsentStatus())));
            }
            // Raised on failure too, and before the callbacks, so listeners have reacted to the
            // new status by the time a caller is answered.
            onUpdateStatus.Invoke();
            const bool success = !error;
            const std::string text = ErrorText(error);
            // The callback is called through a copy, because it may start a new request that
            // replaces the slot while it is still running.
            if (auto cb = onUpdateConsentInfo) cb(success, text);
            // The slot is emptied before the call, so each completion is delivered once and one
            // registered during the call is kept.
            if (auto own = std::exchange(startUpUpdate, nullptr)) own(success, text);
        });
    });
    // Logged without waiting for the completion above.
    ScriptLog(fmt::format("AfterUpdate CanRequestAds is: {0}", BoolText(ConsentInformation::CanRequestAds())));
}

void AdmobConsentImplementation::LoadConsentForm(Callback callback) { Load(std::move(callback), nullptr); }

// Works like Update, but raises no status event. After an error a form loaded earlier stays in
// place.
void AdmobConsentImplementation::Load(Callback callback, Callback startUpDone) {
    ScriptLog("LoadConsentForm");
    onLoadConsentForm = std::move(callback);
    if (startUpDone) startUpLoad = std::move(startUpDone);
    IMainThreadExecutor* executor = mainThreadExecutor;
    std::weak_ptr<bool> weak = alive;
    sdk::consent::ConsentForm::Load(
        [this, executor, weak](std::shared_ptr<sdk::consent::ConsentForm> form, sdk::consent::FormErrorPtr error) {
            if (!executor) return;
            executor->ExecuteInMainThread([this, weak, form, error] {
                if (!weak.lock() || !*weak.lock()) return;
                if (error) {
                    ScriptLog("OnLoadConsentForm - error: '" + ErrorText(error) + "'");
                } else {
                    ScriptLog("OnLoadConsentForm");
                    consentForm = form;
                }
                const bool success = !error;
                const std::string text = ErrorText(error);
                if (auto cb = onLoadConsentForm) cb(success, text);
                if (auto own = std::exchange(startUpLoad, nullptr)) own(success, text);
            });
        });
}

void AdmobConsentImplementation::ShowConsentForm(Callback callback) { ShowForm(std::move(callback), nullptr); }

void AdmobConsentImplementation::ShowForm(Callback callback, Callback startUpDone) {
    // Copied, not moved, since the branch below still needs the callback.
    onShowConsentFrom = callback;
    if (!consentForm) {
        static const std::string NOT_LOADED = "Is not loaded now!";
        ScriptLog("ShowConsentForm - error: " + NOT_LOADED);
        if (callback) callback(false, NOT_LOADED);
        // Without a form both callers are answered before the method returns, and no status event
        // is raised.
        if (startUpDone) startUpDone(false, NOT_LOADED);
        return;
    }
    if (startUpDone) startUpShow = std::move(startUpDone);
    ScriptLog("ShowConsentForm");
    IMainThreadExecutor* executor = mainThreadExecutor;
    std::weak_ptr<bool> weak = alive;
    consentForm->Show([this, executor, weak](sdk::consent::FormErrorPtr error) {
        if (!executor) return;
        executor->ExecuteInMainThread([this, weak, error] {
            if (!weak.lock() || !*weak.lock()) return;
            if (error) ScriptLog("OnShowConsentFrom - error: '" + ErrorText(error) + "'");
            else ScriptLog("OnShowConsentFrom");
            // A form serves one showing, so it is dropped after an error as well. Doing it before
            // the event and callbacks lets them see that none is left, and the start-up loop then
            // loads the next.
            consentForm.reset();
            onUpdateStatus.Invoke();
            const bool success = !error;
            const std::string text = ErrorText(error);
            if (auto cb = onShowConsentFrom) cb(success, text);
            if (auto own = std::exchange(startUpShow, nullptr)) own(success, text);
        });
    });
}

void AdmobConsentImplementation::DebugReset() {
    // The event tells listeners of the cleared status before the new refresh is requested. The
    // start-up sequence is not restarted, so a form it has already shown is not shown by it again.
    ConsentInformation::Reset();
    onUpdateStatus.Invoke();
    UpdateConsentInfo(nullptr);
}

std::string AdmobConsentImplementation::DebugStatus() const {
    return fmt::format("IsNeedRevokeButton: {0}\n", BoolText(IsNeedRevokeButton())) + "\n" +
           fmt::format("ConsentStatus: {0}\n", sdk::consent::NameOf(ConsentInformation::GetConsentStatus())) +
           fmt::format("IsConsentFormAvailable: {0}, LOADED: {1}\n", BoolText(ConsentInformation::IsConsentFormAvailable()),
                       BoolText(consentForm != nullptr)) +
           fmt::format("CanRequestAds: {0}\n", BoolText(ConsentInformation::CanRequestAds()));
}

}  // namespace KestoSubmodules::KestoCommon::Consent
