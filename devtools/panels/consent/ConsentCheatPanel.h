#pragma once
// The consent developer panel: the provider's report, refreshed every second, and its tester operations by hand.
// Without a provider it shows its placeholder instead.
#include "devtools/panels/BaseCheatPanel.h"

namespace engine {
class Text;
}
namespace KestoSubmodules::KestoCommon::Consent {
class IConsentService;
class IConsentServiceDebug;
}  // namespace KestoSubmodules::KestoCommon::Consent

namespace KestoSubmodules::KestoCommon::Cheats::Panels::Consent {

class ConsentCheatPanel : public Kesto_common::Cheats::Panels::BaseCheatPanel {
public:
    static constexpr double UPDATE_SECONDS = 1.0;  // real time between two refreshes of the report

    void Construct(engine::Container* container) override;
    void Start() override;

    void UpdateView();
    void ControllViewActive(bool isActiveView);
    static void ControllActive(engine::SceneObject* object, bool targetValue);

    void OnClick_Reset();
    void OnClick_Revoke();
    void OnClick_Update();
    void OnClick_LoadForm();
    void OnClick_ShowForm();

    // Set in the template.
    engine::Text* _status = nullptr;               // the report
    engine::SceneObject* _activeView = nullptr;    // the body, shown when a provider exists
    engine::SceneObject* _unactiveView = nullptr;  // the placeholder, shown when none does

private:
    engine::Sequence Refresh();

    KestoCommon::Consent::IConsentService* _consentService = nullptr;            // injected
    KestoCommon::Consent::IConsentServiceDebug* _consentServiceDebug = nullptr;  // injected
};

}  // namespace KestoSubmodules::KestoCommon::Cheats::Panels::Consent
