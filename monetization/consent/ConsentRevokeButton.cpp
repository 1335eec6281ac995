/*
 * Ties a button's visibility to the consent service and passes its clicks on to it. Start
 * subscribes, sets the first state and adds the click listener, so the service must be injected
 * before that. Every later update goes through UpdateButton.
 */
#include "monetization/consent/ConsentRevokeButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "monetization/consent/IConsentService.h"

HH_COMPONENT(ConsentRevokeButton, engine::Method("OnClick_Revoke", &ConsentRevokeButton::OnClick_Revoke));

void ConsentRevokeButton::Start() {
    if (!_consentService) return;
    updateToken = _consentService->OnUpdate().Add([this] { UpdateButton(); });
    UpdateButton();
    if (auto* button = GetComponent<engine::Button>()) button->listeners.push_back([this] { OnClick_Revoke(); });
}

void ConsentRevokeButton::OnDestroyed() {
    // The subscription is kept until destruction, not just until the object is hidden: a button
    // hidden by ControlActive needs the event to come back.
    if (_consentService) _consentService->OnUpdate().Remove(updateToken);
}

void ConsentRevokeButton::UpdateButton() {
    if (_consentService) ControlActive(_consentService->IsNeedRevokeButton());
}

void ConsentRevokeButton::ControlActive(bool value) {
    if (Object().ActiveSelf() != value) Object().SetActive(value);
}

void ConsentRevokeButton::OnClick_Revoke() {
    if (_consentService) _consentService->Revoke();
}
