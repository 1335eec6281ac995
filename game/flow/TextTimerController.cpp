/*
 * Adds up frame time while timerActiveFlag is set and holds the count at 0 otherwise. UIText
 * raises the flag and restarts the count for each new caption.
 */
#include "game/flow/TextTimerController.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/time/Time.h"

HH_COMPONENT(TextTimerController, engine::Field("textTimer", &TextTimerController::textTimer),
             engine::Field("timerActiveFlag", &TextTimerController::timerActiveFlag),
             engine::Field("textUI", &TextTimerController::textUI));

void TextTimerController::Update() {
    if (!timerActiveFlag) {
        textTimer = 0;
        return;
    }
    textTimer += engine::Time::DeltaTime();
    if (textTimer > SHOW_SECONDS) {
        // The count stays above the limit until the next Update zeroes it.
        timerActiveFlag = false;
        if (textUI) textUI->SetActive(false);
    }
}
