/*
 * Hides its object at load unless "Stones" is exactly 2.
 */
#include "game/house/StonesInWall.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void StonesInWall::Start() {
    if (engine::Prefs::GetInt("Stones") != 2) Object().SetActive(false);
}

HH_COMPONENT(StonesInWall);
