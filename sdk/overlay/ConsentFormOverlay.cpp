/*
 * Builds the consent form as two sheets on one shade, of which one is active at a time, and turns
 * the user's taps into a single ConsentChoice. The two direct answers go to Choose with fixed
 * values. The manage sheet edits custom through Toggle, and its confirm button passes custom to
 * the same Choose, which takes the form down and then reports.
 */
#include "sdk/overlay/ConsentFormOverlay.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/OverlayUi.h"

namespace sdk::overlay {

namespace {
const engine::Color SHADE{0, 0, 0, 0.7f};
const engine::Color SHEET{0.96f, 0.96f, 0.97f, 1};
const engine::Color PRIMARY{0.1f, 0.38f, 0.85f, 1};
const engine::Color SECONDARY{0.55f, 0.57f, 0.62f, 1};
const engine::Color INK{0.1f, 0.1f, 0.12f, 1};

std::string PurposeLabel(const std::string& name, bool on) { return name + (on ? ": on" : ": off"); }
}  // namespace

ConsentFormOverlay* ConsentFormOverlay::Create(std::function<void(const ConsentChoice&)> onChoice) {
    // Order 1010 puts the form above a full-screen ad, which uses 1000.
    engine::SceneObject* root = MakeCanvas("ConsentForm", FULL_SCREEN_SORTING_ORDER + 10);
    if (!root) return nullptr;
    auto* self = root->AddComponent<ConsentFormOverlay>();
    self->onChoice = std::move(onChoice);
    engine::SceneObject* shade = MakePanel(root, "ConsentShade", {0, 0}, {1, 1}, SHADE);

    self->main = MakePanel(shade, "ConsentSheet", {0.15f, 0.12f}, {0.85f, 0.88f}, SHEET);
    MakeText(self->main, "ConsentTitle", "Your privacy matters", 40, {0.5f, 1}, {0, -60}, {800, 60})->color = INK;
    MakeText(self->main, "ConsentMessage",
             "Hollow House and its partners use data from this device to show ads, measure them and improve them. "
             "You can change your choice later.",
             24, {0.5f, 0.5f}, {0, 50}, {700, 160})
        ->color = INK;
    MakeButton(self->main, "ConsentAgree", "Consent", {0.5f, 0}, {-180, 150}, {330, 70}, PRIMARY,
               [self] { self->Choose({"consent", true, true}); });
    MakeButton(self->main, "ConsentDisagree", "Do not consent", {0.5f, 0}, {180, 150}, {330, 70}, SECONDARY,
               [self] { self->Choose({"no-consent", false, false}); });
    MakeButton(self->main, "ConsentManage", "Manage options", {0.5f, 0}, {0, 60}, {330, 60}, SECONDARY,
               [self] { self->OpenManage(); });

    // The anchors match the main sheet's, so this one takes its exact place when OpenManage swaps
    // them.
    self->manage = MakePanel(shade, "ConsentManagePanel", {0.15f, 0.12f}, {0.85f, 0.88f}, SHEET);
    MakeText(self->manage, "ConsentManageTitle", "Manage options", 40, {0.5f, 1}, {0, -60}, {800, 60})->color = INK;
    // MakeButton returns the button, while the text to rewrite sits on its "Label" child. The
    // handler captures only self and reads storageLabel at the tap; a copy of the pointer taken
    // here would still be null.
    self->storageLabel = MakeButton(self->manage, "ConsentPurposeStorage", "", {0.5f, 0.5f}, {0, 80}, {600, 64},
                                    SECONDARY, [self] {
                                        self->Toggle(self->custom.storage, self->storageLabel, "Store information on this device");
                                    })
                             ->Object()
                             .FindChild("Label")
                             ->GetComponent<engine::Text>();
    self->personalisedLabel = MakeButton(self->manage, "ConsentPurposePersonalised", "", {0.5f, 0.5f}, {0, -10},
                                         {600, 64}, SECONDARY, [self] {
                                             self->Toggle(self->custom.personalised, self->personalisedLabel, "Personalised ads");
                                         })
                                  ->Object()
                                  .FindChild("Label")
                                  ->GetComponent<engine::Text>();
    // The purpose buttons are made with blank labels and filled from custom, so the first text
    // agrees with what confirming at once would report: storage on, personalised off.
    self->storageLabel->text = PurposeLabel("Store information on this device", self->custom.storage);
    self->personalisedLabel->text = PurposeLabel("Personalised ads", self->custom.personalised);
    MakeButton(self->manage, "ConsentConfirm", "Confirm choices", {0.5f, 0}, {0, 100}, {380, 70}, PRIMARY,
               [self] { self->Choose(self->custom); });
    self->manage->SetActive(false);
    return self;
}

void ConsentFormOverlay::OpenManage() {
    main->SetActive(false);
    manage->SetActive(true);
}

// The purpose is a reference into custom, so flipping it changes the choice that the confirm
// button hands over.
void ConsentFormOverlay::Toggle(bool& purpose, engine::Text* label, const std::string& name) {
    purpose = !purpose;
    label->text = PurposeLabel(name, purpose);
}

void ConsentFormOverlay::Choose(const ConsentChoice& choice) {
    // The callback leaves the member before anything else happens, so a second tap finds none and
    // reports nothing. The explicit null is needed because a moved-from std::function has no
    // guaranteed state.
    auto done = std::move(onChoice);
    onChoice = nullptr;
    Object().Destroy();
    if (done) done(choice);
}

}  // namespace sdk::overlay
