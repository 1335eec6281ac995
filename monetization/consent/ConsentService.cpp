/*
 * Forwards consent calls to a single provider that it owns. Constuct must run before InitConsent,
 * because it stores the two services handed to the provider and creates it. Without a provider,
 * actions log an error and queries return neutral answers.
 */
#include "monetization/consent/ConsentService.h"

#include "appframe/services/StringXts.h"
#include "monetization/consent/AdmobConsentImplementation.h"

namespace KestoSubmodules::KestoCommon::Consent {

using Kesto_common::General::Extentions::StringXts;

namespace {
const engine::Color RED{1, 0, 0, 1};
const engine::Color MAGENTA{1, 0, 1, 1};
}  // namespace

std::unique_ptr<IConsentImplementation> ConsentImplementation::Create() {
    return std::make_unique<AdmobConsentImplementation>();
}

void ConsentService::EditorDummyImplementation::Revoke() { StringXts::LogEditor("Revoke consent was called!", MAGENTA); }

void ConsentService::Constuct(IMainThreadExecutor* mainThreadExecutor,
                              General::Scripts::GlobalSequenceRunner* sequenceRunner) {
    _mainThreadExecutor = mainThreadExecutor;
    _sequenceRunner = sequenceRunner;
    _implementation = ConsentImplementation::Create();
}

void ConsentService::InitConsent() {
    if (_implementation) _implementation->Init(_mainThreadExecutor, _sequenceRunner);
    else StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
}

// The spare event lets callers add and remove handlers without checking for a provider; this
// service never raises it itself.
engine::Event<>& ConsentService::OnUpdate() { return _implementation ? _implementation->OnUpdateStatus() : unprovided; }

// No provider means no button.
bool ConsentService::IsNeedRevokeButton() const { return _implementation && _implementation->IsNeedRevokeButton(); }

void ConsentService::Revoke() {
    if (_implementation) _implementation->Revoke();
    else StringXts::LogEditor(NO_IMPLEMENTATION_ERROR, RED);
}

}  // namespace KestoSubmodules::KestoCommon::Consent
