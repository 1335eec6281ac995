/*
 * Shows a caption once its view is the current one, then switches itself off. Start decides from
 * the store whether the caption was seen before; Update shows it, marks it as seen and starts the
 * shared TextTimerController. Either that timer or this component's own delay ends its work.
 */
#include "game/flow/UIText.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/flow/Progress.h"
#include "game/flow/TextTimerController.h"
#include "game/house/ScreenMoverController.h"
#include "game/threats/ScreamerController.h"

HH_COMPONENT(UIText, engine::Field("textUI", &UIText::textUI), engine::Field("languageText", &UIText::languageText),
             engine::Field("language", &UIText::language), engine::Field("appeared", &UIText::appeared),
             engine::Field("specialEventBlocker", &UIText::specialEventBlocker));

namespace {

void OpenScreamer() {
    if (engine::SceneObject* camera = engine::FindObject("MainCamera"))
        if (auto* scare = camera->GetComponent<ScreamerController>()) scare->OpenScreemer();
}

}  // namespace

// The caption text is the store's key, so each language has its own record: a caption seen in
// English counts as new in Russian. An empty caption is never looked up.
void UIText::Start() {
    language = engine::Prefs::GetInt(Progress::LANGUAGE);
    if (!Caption().empty() && engine::Prefs::GetInt(Caption()) == 1) appeared = true;
}

// A missing entry gives the shared empty string, so the returned reference stays valid.
const std::string& UIText::Caption() const {
    static const std::string none;
    // The store only ever holds 0 or 1 here; anything else reads the English entry.
    const size_t i = language == 1 ? 1 : 0;
    return i < languageText.size() ? languageText[i] : none;
}

bool UIText::IsOwnViewCurrent() const { return ScreenMoverController::IsCurrent(Object()); }

// Found on first use and kept; while the lookup fails, each call tries again.
TextTimerController* UIText::Timer() {
    if (!timer)
        if (engine::SceneObject* effector = engine::FindObject("Effector"))
            timer = effector->GetComponent<TextTimerController>();
    return timer;
}

void UIText::Update() {
    // Until the view is current and unblocked, neither the caption nor the switch-off delay
    // starts.
    if (specialEventBlocker || !IsOwnViewCurrent()) return;
    TextTimerController* t = Timer();
    const float shownFor = t ? t->textTimer : 0;
    if (!appeared) {
        if (textUI) textUI->SetActive(true);
        appeared = true;
        // The view named "Room5Start" also sets off the scare, in the same frame as its caption.
        if (Name() == "Room5Start") OpenScreamer();
        if (!Caption().empty()) engine::Prefs::SetInt(Caption(), 1);
        if (t) t->timerActiveFlag = true;
        if (textUI)
            if (auto* text = textUI->GetComponent<engine::Text>()) text->text = Caption();
        if (t) t->textTimer = 0;
    }
    if (shownFor > TextTimerController::SHOW_SECONDS) {
        if (t) t->timerActiveFlag = false;
        SetEnabled(false);
        if (textUI) textUI->SetActive(false);
    }
    // Runs for captions already seen as well, so the component stops about three seconds after its
    // first active frame; the flag keeps later frames from queuing more delays.
    if (!switchOffStarted) {
        switchOffStarted = true;
        StartSequence(engine::After(SWITCH_OFF_SECONDS, [this] { SetEnabled(false); }));
    }
}
