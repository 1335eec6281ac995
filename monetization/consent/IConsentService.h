#pragma once
// The consent service as the game's interface uses it.
#include "engine/core/Event.h"

namespace KestoSubmodules::KestoCommon::Consent {

class IConsentService {
public:
    virtual ~IConsentService() = default;
    // Raised whenever the consent state may have changed (add and remove handlers).
    virtual engine::Event<>& OnUpdate() = 0;
    // Whether the build's store needs a consent flow.
    virtual bool IsNeedForThisStore() const = 0;
    // Whether the revoke button is to be shown.
    virtual bool IsNeedRevokeButton() const = 0;
    // Opens the consent form again.
    virtual void Revoke() = 0;
};

}  // namespace KestoSubmodules::KestoCommon::Consent
