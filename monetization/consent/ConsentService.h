#pragma once
// Obtains the user's privacy consent for advertising through a consent provider (Admob's consent SDK on devices):
// started once when the container starts, it keeps the consent information fresh and the form ready, and lets the
// revoke button open the form again.
#include "monetization/consent/IConsentImplementation.h"
#include "monetization/consent/IConsentService.h"
#include "monetization/consent/IConsentServiceDebug.h"

#include <memory>

namespace KestoSubmodules::KestoCommon::Consent {

class ConsentService : public IConsentService, public IConsentServiceDebug {
public:
    static constexpr const char* NO_IMPLEMENTATION_ERROR =
        "ConsentService: ConsentImplementation are not defined! Maybe something wrong!";

    // The provider for runs without the SDK.
    class EditorDummyImplementation : public IConsentImplementation {
    public:
        engine::Event<>& OnUpdateStatus() override { return onUpdateStatus; }
        bool IsNeedRevokeButton() const override { return true; }
        void Init(IMainThreadExecutor*, General::Scripts::GlobalSequenceRunner*) override { onUpdateStatus.Invoke(); }
        void Revoke() override;
        std::string DebugStatus() const override { return "Editor dummy!"; }
        void DebugReset() override {}
        void DebugUpdate() override {}
        void DebugLoadForm() override {}
        void DebugShowForm() override {}

    private:
        engine::Event<> onUpdateStatus;
    };

    // The injection method: keeps both services and creates the provider.
    void Constuct(IMainThreadExecutor* mainThreadExecutor, General::Scripts::GlobalSequenceRunner* sequenceRunner);
    // Called when the container starts.
    void Initialize() { InitConsent(); }
    void InitConsent();

    engine::Event<>& OnUpdate() override;
    bool IsNeedForThisStore() const override { return true; }
    bool IsNeedRevokeButton() const override;
    void Revoke() override;
    IConsentImplementation* Implementation() const override { return _implementation.get(); }

    // Replaces the provider (tests, and runs without the SDK).
    void SetImplementation(std::unique_ptr<IConsentImplementation> implementation) {
        _implementation = std::move(implementation);
    }

private:
    IMainThreadExecutor* _mainThreadExecutor = nullptr;                       // injected
    General::Scripts::GlobalSequenceRunner* _sequenceRunner = nullptr;        // injected
    std::unique_ptr<IConsentImplementation> _implementation;                  // created at injection; may be none
    engine::Event<> unprovided;                                               // answers OnUpdate without a provider
};

// Chooses the consent provider of the build.
struct ConsentImplementation {
    static std::unique_ptr<IConsentImplementation> Create();
};

}  // namespace KestoSubmodules::KestoCommon::Consent
