/*
 * Alpha of the canvas group is the whole fade state: showing a hint sets it to 1 and every Update
 * lowers it, so a repeated hint restarts the fade.
 */
#include "game/flow/HintController.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <algorithm>

HH_COMPONENT(HintController, engine::Method("ShowHint", &HintController::ShowHint),
             engine::Method("RefreshHintState", &HintController::RefreshHintState));

void HintController::Update() {
    auto* group = GetComponent<engine::CanvasGroup>();
    // The clamp stops the last step from going below 0 through float rounding.
    if (group && group->alpha > 0) group->alpha = std::max(0.0f, group->alpha - ALPHA_STEP);
}

void HintController::ShowHint(std::string hintText) {
    if (Object().ChildCount() > 0)
        if (auto* text = Object().Child(0)->GetComponent<engine::Text>()) text->text = std::move(hintText);
    RefreshHintState();
}

void HintController::RefreshHintState() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 1;
}

void HintController::Refuse(std::string hintText) {
    ShowHint(std::move(hintText));
    if (auto* dull = GetComponent<engine::AudioSource>()) dull->Play();
}

void HintController::Clear() {
    if (auto* group = GetComponent<engine::CanvasGroup>()) group->alpha = 0;
}

void HintController::OnDestroyed() {
    // OnCreated overwrites the pointer, so a newer hint line may already own it; clearing it
    // unconditionally would lose that one.
    if (instance == this) instance = nullptr;
}
