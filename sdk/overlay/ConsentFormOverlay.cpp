/*
 * Builds a modal consent form in code and reports a single choice from it. Create makes two sheets
 * under one shade, the message and the purposes, and only one of them is active at a time. Agree
 * and disagree report fixed answers, while the manage route edits the component's own `custom`
 * choice and reports that on confirm. Every route ends in Choose, which takes the form down and
 * then runs the callback.
 */
#include "sdk/overlay/ConsentFormOverlay.h"

#include "engine/render/Picture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/overlay/DeviceTexts.h"
#include "sdk/overlay/OverlayUi.h"

namespace sdk::overlay {

namespace {
// The house's colours: the dim of its dialogs, the gold of titles, the pale ink of its texts.
const engine::Color SHADE{0, 0, 0, 0.78f};
const engine::Color GOLD{0xd8 / 255.0f, 0xb2 / 255.0f, 0x5a / 255.0f, 1};
const engine::Color INK{0xc9 / 255.0f, 0xc3 / 255.0f, 0xb3 / 255.0f, 1};
// Button heights below are measured up from the sheet's bottom edge and the title down from its
// top, so a change of height shifts them relative to each other.
constexpr engine::Vector2 SHEET_SIZE{940, 600};  // canvas units

std::string PurposeLabel(const std::string& name, bool on) {
    return DeviceText(name) + ": " + DeviceText(on ? "ConsentOn" : "ConsentOff");
}

// A sheet of the house's dialog board, centred.
engine::SceneObject* Sheet(engine::SceneObject* parent, const std::string& name) {
    // Both anchors sit on one point, so the panel spans nothing by itself and sizeDelta gives its
    // whole size.
    engine::SceneObject* sheet = MakePanel(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, engine::Color::White());
    sheet->GetComponent<engine::RectTransform>()->sizeDelta = SHEET_SIZE;
    auto* image = sheet->GetComponent<engine::Image>();
    image->sprite = engine::Picture::Get("art/ui/dialog");
    image->sliceBorder = 120;
    return sheet;
}

engine::Text* Title(engine::SceneObject* sheet, const std::string& name, const std::string& text) {
    engine::Text* title = MakeText(sheet, name, text, 40, {0.5f, 1}, {0, -68}, {840, 60});
    title->color = GOLD;
    title->bold = true;
    title->font = engine::FontFace::Display;
    return title;
}

// A button of the house's menus: the dark plate with its pale rim, a pale label (gold for the main choice).
engine::Button* HouseButton(engine::SceneObject* parent, const std::string& name, const std::string& label,
                            engine::Vector2 position, engine::Vector2 size, bool main, std::function<void()> onClick) {
    engine::Button* button =
        MakeButton(parent, name, label, {0.5f, 0}, position, size, engine::Color::White(), std::move(onClick));
    auto* image = button->Object().GetComponent<engine::Image>();
    image->sprite = engine::Picture::Get("art/menu/button");
    image->sliceBorder = 24;
    // Relies on MakeButton naming its text object "Label"; Create looks up the purpose labels by
    // the same name.
    auto* text = button->Object().FindChild("Label")->GetComponent<engine::Text>();
    text->color = main ? GOLD : INK;
    text->bold = main;
    text->fontSize = 28;
    return button;
}
}  // namespace

ConsentFormOverlay* ConsentFormOverlay::Create(std::function<void(const ConsentChoice&)> onChoice) {
    // Sorting order 1010, so the form lies above a full-screen ad at 1000.
    engine::SceneObject* root = MakeCanvas("ConsentForm", FULL_SCREEN_SORTING_ORDER + 10);
    // Without a canvas the callback is dropped uncalled, so the caller has to check for nullptr.
    if (!root) return nullptr;
    auto* self = root->AddComponent<ConsentFormOverlay>();
    self->onChoice = std::move(onChoice);
    engine::SceneObject* shade = MakePanel(root, "ConsentShade", {0, 0}, {1, 1}, SHADE);

    self->main = Sheet(shade, "ConsentSheet");
    Title(self->main, "ConsentTitle", DeviceText("ConsentTitle"));
    MakeText(self->main, "ConsentMessage", DeviceText("ConsentMessage"), 26, {0.5f, 0.5f}, {0, 70}, {800, 200})->color = INK;
    // Centres 400 apart and widths of 380 leave a gap of 20 between agree and disagree.
    HouseButton(self->main, "ConsentAgree", DeviceText("ConsentAgree"), {-200, 170}, {380, 80}, true,
                [self] { self->Choose({"consent", true, true}); });
    HouseButton(self->main, "ConsentDisagree", DeviceText("ConsentDisagree"), {200, 170}, {380, 80}, false,
                [self] { self->Choose({"no-consent", false, false}); });
    HouseButton(self->main, "ConsentManage", DeviceText("ConsentManage"), {0, 74}, {380, 70}, false,
                [self] { self->OpenManage(); });

    self->manage = Sheet(shade, "ConsentManagePanel");
    Title(self->manage, "ConsentManageTitle", DeviceText("ConsentManageTitle"));
    // The label starts empty because its text object exists only once the button is made; the
    // handler reads storageLabel at the tap, when it is already set.
    self->storageLabel = HouseButton(self->manage, "ConsentPurposeStorage", "", {0, 370}, {700, 72}, false, [self] {
                             self->Toggle(self->custom.storage, self->storageLabel, "ConsentPurposeStorage");
                         })->Object().FindChild("Label")->GetComponent<engine::Text>();
    self->personalisedLabel =
        HouseButton(self->manage, "ConsentPurposePersonalised", "", {0, 270}, {700, 72}, false, [self] {
            self->Toggle(self->custom.personalised, self->personalisedLabel, "ConsentPurposePersonalised");
        })->Object().FindChild("Label")->GetComponent<engine::Text>();
    // First texts come from the defaults of `custom`: storage on, personalised off.
    self->storageLabel->text = PurposeLabel("ConsentPurposeStorage", self->custom.storage);
    self->personalisedLabel->text = PurposeLabel("ConsentPurposePersonalised", self->custom.personalised);
    HouseButton(self->manage, "ConsentConfirm", DeviceText("ConsentConfirm"), {0, 110}, {420, 80}, true,
                [self] { self->Choose(self->custom); });
    self->manage->SetActive(false);
    return self;
}

// One way: the purposes sheet has no button back, so confirming is its only exit.
void ConsentFormOverlay::OpenManage() {
    main->SetActive(false);
    manage->SetActive(true);
}

// `purpose` refers to a field of `custom`, so each flip is what confirm later reports.
// Personalised starts false; one tap makes it true and its label shows the ConsentOn text.
void ConsentFormOverlay::Toggle(bool& purpose, engine::Text* label, const std::string& name) {
    purpose = !purpose;
    label->text = PurposeLabel(name, purpose);
}

void ConsentFormOverlay::Choose(const ConsentChoice& choice) {
    // Emptying the member first means a second tap finds no callback, which keeps the report to
    // one.
    auto done = std::move(onChoice);
    onChoice = nullptr;
    Object().Destroy();
    if (done) done(choice);
}

}  // namespace sdk::overlay
