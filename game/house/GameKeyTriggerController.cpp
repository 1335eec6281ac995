#include "game/house/GameKeyTriggerController.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

void GameKeyTriggerController::OnTap() {
    // Off while the close-up is open, so the room spot cannot take the taps meant for the pins.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (gameKeyController) gameKeyController->SetActive(true);
}

HH_COMPONENT(GameKeyTriggerController,
             engine::Field("gameKeyController", &GameKeyTriggerController::gameKeyController));
