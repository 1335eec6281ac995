/*
 * Connects the button on its own object to OnClick, which opens the ad inspector.
 */
#include "monetization/networks/admob/AdmobDebugToolButton.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "sdk/admob/MobileAds.h"

HH_COMPONENT(OpenAdInspectorButton, engine::Method("OnClick", &OpenAdInspectorButton::OnClick));

void OpenAdInspectorButton::Start() {
    // Without a button on the object nothing is connected, though OnClick stays callable by its
    // registered name.
    if (auto* button = GetComponent<engine::Button>()) button->listeners.push_back([this] { OnClick(); });
}

void OpenAdInspectorButton::OnClick() {
    // The inspector's result is ignored, including an error.
    sdk::admob::MobileAds::OpenAdInspector([](sdk::admob::AdErrorPtr) {});
}
