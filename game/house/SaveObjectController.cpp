/*
 * Reads the "Stones" entry once at load and switches off those of the four stones that are set.
 * Any value but 1, including the 2 of the finished wall, leaves them as the scene has them.
 */
#include "game/house/SaveObjectController.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void SaveObjectController::Start() {
    if (engine::Prefs::GetInt("Stones") != 1) return;
    for (engine::SceneObject* stone : {stone1, stone2, stone3, stone4})
        if (stone) stone->SetActive(false);
}

HH_COMPONENT(SaveObjectController, engine::Field("stone1", &SaveObjectController::stone1),
             engine::Field("stone2", &SaveObjectController::stone2), engine::Field("stone3", &SaveObjectController::stone3),
             engine::Field("stone4", &SaveObjectController::stone4));
