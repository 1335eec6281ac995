/*
 * Runs one entry of the list: it keeps the title and play button in the language the list head has
 * chosen, and answers taps on the icon and the button. IconPress starts the panel's tween, and
 * Update reads that tween's progress to set the panel's opacity. isActive here and activeElement
 * on the head together record which panel is open, so IconPress changes both.
 */
#include "monetization/crosspromo/links/CrossElementController.h"

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/tween/TweenPosition.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "monetization/crosspromo/links/CrossHeadController.h"

namespace KestoCrossLinks {

HH_COMPONENT(CrossElementController, engine::Method("IconPress", &CrossElementController::IconPress),
             engine::Method("LinkPress", &CrossElementController::LinkPress));

namespace {

// A missing child or Text gives null, and Update then leaves that label alone.
engine::Text* TextIn(const engine::SceneObject& element, const char* path) {
    engine::SceneObject* o = element.FindChild(path);
    return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}

engine::Tweener* PanelTween(const engine::SceneObject& element) {
    engine::SceneObject* panel = element.FindChild("InfoPanel");
    return panel ? panel->GetComponent<engine::TweenPosition>() : nullptr;
}

}  // namespace

const std::string& CrossElementController::NameIn(AvailableLangs lang) const {
    switch (lang) {
        case AvailableLangs::ru: return ru_name;
        case AvailableLangs::de: return de_name;
        case AvailableLangs::es: return es_name;
        case AvailableLangs::pt: return pt_name;
        case AvailableLangs::fr: return fr_name;
        case AvailableLangs::cn: return cn_name;
        // English leaves the switch and shares the final return with values outside the enum.
        // Without a default case, compilers can warn when a new language is not handled here.
        case AvailableLangs::en: break;
    }
    return en_name;
}

const std::string& CrossElementController::PlayWordIn(AvailableLangs lang) const {
    switch (lang) {
        case AvailableLangs::ru: return play_ru;
        case AvailableLangs::de: return play_de;
        case AvailableLangs::es: return play_es;
        case AvailableLangs::pt: return play_pt;
        case AvailableLangs::fr: return play_fr;
        case AvailableLangs::cn: return play_cn;
        case AvailableLangs::en: break;
    }
    return play_en;
}

// The texts are written anew each frame, so a change of language or names set after the copy was
// made show without a notification.
void CrossElementController::Update() {
    const AvailableLangs lang = CrossHeadController::choosedLanguage;
    if (engine::Text* title = TextIn(Object(), "InfoPanel/Title")) {
        title->text = NameIn(lang);
        // A record may leave a translation empty or as a single space; the English name then
        // stands in.
        if (title->text.empty() || title->text == " ") title->text = en_name;
    }
    if (engine::Text* play = TextIn(Object(), "InfoPanel/PlayButton")) play->text = PlayWordIn(lang);
    // A closed panel lies behind the icon; it fades in as it slides out and takes taps only while open.
    if (engine::SceneObject* panel = Object().FindChild("InfoPanel"))
        if (auto* group = panel->GetComponent<engine::CanvasGroup>())
            if (engine::Tweener* tween = PanelTween(Object())) {
                // Opacity follows the slide both ways, but tap blocking follows isActive at once:
                // a closing panel stops taking taps before it has faded.
                group->alpha = tween->Factor();
                group->blocksRaycasts = isActive;
            }
}

void CrossElementController::IconPress() {
    auto* head = Object().GetComponentInParent<CrossHeadController>(true);
    // The head above this element comes first; the search through the world serves elements that
    // are not placed under one.
    if (!head) head = Object().GetWorld().FindComponent<CrossHeadController>(true);
    engine::Tweener* tween = PanelTween(Object());
    if (isActive) {
        if (tween) tween->PlayReverse();
        if (head && head->activeElement == &Object()) head->activeElement = nullptr;
    } else {
        // The open element closes itself through its own IconPress. That call takes the isActive
        // branch, so it goes no deeper, and it must run before activeElement is overwritten, as
        // that pointer is how the open element is found.
        if (head && head->activeElement && head->activeElement != &Object() && !head->activeElement->IsDestroyed())
            if (auto* open = head->activeElement->GetComponent<CrossElementController>(); open && open->isActive)
                open->IconPress();
        if (head) head->activeElement = &Object();
        if (tween) tween->PlayForward();
    }
    isActive = !isActive;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
}

void CrossElementController::LinkPress() {
    engine::Log::Info("CrossLinks - open {}", url);
    engine::Platform::OpenUrl(url);
}

}  // namespace KestoCrossLinks
