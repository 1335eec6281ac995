#pragma once
// The button that opens the consent form again; it is shown only while the consent service asks for it.
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace KestoSubmodules::KestoCommon::Consent {
class IConsentService;
}

class ConsentRevokeButton : public engine::Component {
public:
    // The injection method.
    void Construct(KestoSubmodules::KestoCommon::Consent::IConsentService* consentService) { _consentService = consentService; }

    void Start() override;
    void OnDestroyed() override;
    void UpdateButton();
    void ControlActive(bool value);
    void OnClick_Revoke();

private:
    KestoSubmodules::KestoCommon::Consent::IConsentService* _consentService = nullptr;  // injected
    engine::Event<>::Token updateToken = 0;
};
