/*
 * At load, when TahoArrow has stored "TahoDoorOpened" as 1, shows the door and switches off the
 * mechanism's circle collider; the mechanism object itself is left as it is.
 */
#include "game/house/TahoDoorController.h"

#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void TahoDoorController::Start() {
    if (engine::Prefs::GetInt("TahoDoorOpened") != 1) return;
    if (doorObject) doorObject->SetActive(true);
    if (tahoObject)
        if (auto* circle = tahoObject->GetComponent<engine::CircleCollider2D>()) circle->SetEnabled(false);
}

HH_COMPONENT(TahoDoorController, engine::Field("doorObject", &TahoDoorController::doorObject),
             engine::Field("tahoObject", &TahoDoorController::tahoObject));
