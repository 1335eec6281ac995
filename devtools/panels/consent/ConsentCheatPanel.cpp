/*
 * Shows the consent provider's status and passes the tester's buttons on to it. Construct takes
 * the service and its debug interface from the container, then Start draws the view once and
 * starts a loop that redraws it. The provider is asked for again at each use and not stored, so
 * one that appears or goes away is noticed at the next refresh. The click handlers do nothing
 * without a provider and do not redraw, so their effect shows up with a later refresh.
 */
#include "devtools/panels/consent/ConsentCheatPanel.h"

#include "engine/container/Container.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "monetization/consent/ConsentService.h"

#include <fmt/format.h>

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Consent {

using KestoCommon::Consent::IConsentImplementation;

HH_COMPONENT(ConsentCheatPanel, engine::Field("_status", &ConsentCheatPanel::_status),
             engine::Field("_activeView", &ConsentCheatPanel::_activeView),
             engine::Field("_unactiveView", &ConsentCheatPanel::_unactiveView),
             engine::Method("OnClick_Reset", &ConsentCheatPanel::OnClick_Reset),
             engine::Method("OnClick_Revoke", &ConsentCheatPanel::OnClick_Revoke),
             engine::Method("OnClick_Update", &ConsentCheatPanel::OnClick_Update),
             engine::Method("OnClick_LoadForm", &ConsentCheatPanel::OnClick_LoadForm),
             engine::Method("OnClick_ShowForm", &ConsentCheatPanel::OnClick_ShowForm),
             engine::Method("UpdateView", &ConsentCheatPanel::UpdateView),
             engine::Method("Open", &ConsentCheatPanel::Open), engine::Method("Close", &ConsentCheatPanel::Close));

namespace {

// A missing debug interface and one without a provider both give null, so callers need a single
// check.
IConsentImplementation* ProviderOf(KestoCommon::Consent::IConsentServiceDebug* debug) {
    return debug ? debug->Implementation() : nullptr;
}

}  // namespace

void ConsentCheatPanel::Construct(engine::Container* container) {
    if (!container) return;
    using KestoCommon::Consent::ConsentService;
    _consentService = container->TryResolve<KestoCommon::Consent::IConsentService>();
    _consentServiceDebug = container->TryResolve<KestoCommon::Consent::IConsentServiceDebug>();
    // A service bound under its own class only still serves.
    if (!_consentService || !_consentServiceDebug)
        if (auto* service = container->TryResolve<ConsentService>()) {
            // Only an interface that is still empty is filled, so one that was bound separately is
            // kept.
            if (!_consentService) _consentService = service;
            if (!_consentServiceDebug) _consentServiceDebug = service;
        }
}

void ConsentCheatPanel::Start() {
    UpdateView();
    StartSequence(Refresh());
}

engine::Sequence ConsentCheatPanel::Refresh() {
    for (;;) {
        // Start has already drawn the view, so waiting first leaves no gap.
        co_await engine::WaitSecondsRealtime(UPDATE_SECONDS);
        UpdateView();
    }
}

void ConsentCheatPanel::UpdateView() {
    IConsentImplementation* provider = ProviderOf(_consentServiceDebug);
    if (!provider) {
        // The old report stays in _status until a provider is there again and the text is
        // rewritten.
        ControllViewActive(false);
        return;
    }
    ControllViewActive(true);
    // A missing consent service reads "False", the same as a store that needs no consent. The
    // provider's own text is added after formatting, so braces in it are not taken for
    // placeholders.
    if (_status)
        _status->text = fmt::format("IsNeedForThisStore: {0}\n", _consentService && _consentService->IsNeedForThisStore()
                                                                     ? "True"
                                                                     : "False") +
                        provider->DebugStatus() + "\n";
}

// The two views get opposite values, so the report and the placeholder are not switched on
// together.
void ConsentCheatPanel::ControllViewActive(bool isActiveView) {
    ControllActive(_activeView, isActiveView);
    ControllActive(_unactiveView, !isActiveView);
}

void ConsentCheatPanel::ControllActive(engine::SceneObject* object, bool targetValue) {
    // This runs at every refresh, so an object already in the wanted state is left alone and not
    // activated again each second.
    if (object && object->ActiveSelf() != targetValue) object->SetActive(targetValue);
}

void ConsentCheatPanel::OnClick_Reset() {
    if (auto* provider = ProviderOf(_consentServiceDebug)) provider->DebugReset();
}
void ConsentCheatPanel::OnClick_Revoke() {
    if (auto* provider = ProviderOf(_consentServiceDebug)) provider->Revoke();
}
void ConsentCheatPanel::OnClick_Update() {
    if (auto* provider = ProviderOf(_consentServiceDebug)) provider->DebugUpdate();
}
void ConsentCheatPanel::OnClick_LoadForm() {
    if (auto* provider = ProviderOf(_consentServiceDebug)) provider->DebugLoadForm();
}
void ConsentCheatPanel::OnClick_ShowForm() {
    if (auto* provider = ProviderOf(_consentServiceDebug)) provider->DebugShowForm();
}

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Consent
