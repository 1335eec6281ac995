#pragma once
// The seam between the consent service and a consent provider.
#include "engine/core/Event.h"

#include <string>

class IMainThreadExecutor;
namespace KestoSubmodules::KestoCommon::General::Scripts {
class GlobalSequenceRunner;
}

namespace KestoSubmodules::KestoCommon::Consent {

class IConsentImplementation {
public:
    virtual ~IConsentImplementation() = default;
    // Raised whenever the consent state may have changed.
    virtual engine::Event<>& OnUpdateStatus() = 0;
    virtual bool IsNeedRevokeButton() const = 0;
    // Starts the provider; its timed work runs on the sequence host.
    virtual void Init(IMainThreadExecutor* mainThreadExecutor, General::Scripts::GlobalSequenceRunner* sequenceRunner) = 0;
    virtual void Revoke() = 0;
    // A multi-line report for the consent cheat panel.
    virtual std::string DebugStatus() const = 0;
    virtual void DebugReset() = 0;
    virtual void DebugUpdate() = 0;
    virtual void DebugLoadForm() = 0;
    virtual void DebugShowForm() = 0;
};

}  // namespace KestoSubmodules::KestoCommon::Consent
