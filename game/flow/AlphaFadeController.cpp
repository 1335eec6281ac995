#include "game/flow/AlphaFadeController.h"

#include "engine/ui/Button.h"

#include <algorithm>

void AlphaFadeController::Update() {
    if (!group) group = GetComponent<engine::CanvasGroup>();
    if (!group) return;
    // Clamped so that ten steps of 0.1 land exactly on 0 or 1 despite float rounding.
    if (hidingState == FADING_OUT && group->alpha > 0) group->alpha = std::max(0.0f, group->alpha - ALPHA_STEP);
    if (hidingState == FADING_IN && group->alpha < 1) group->alpha = std::min(1.0f, group->alpha + ALPHA_STEP);
}
