/*
 * Screws leave the list through RemoveScrew, and the next Update that finds it empty shows the
 * motor, the dal objects and the open grid, then destroys the cover. A list that starts out empty
 * opens the cover on its first update.
 */
#include "game/house/Shield.h"

#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

bool Shield::RemoveScrew(engine::SceneObject* screw) {
    const auto it = std::find(list.begin(), list.end(), screw);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

void Shield::Update() {
    if (!list.empty()) return;
    if (motor) motor->SetActive(true);
    for (engine::SceneObject* o : dal)
        if (o) o->SetActive(true);
    if (openGrid) openGrid->SetActive(true);
    Object().Destroy();
}

HH_COMPONENT(Shield, engine::Field("list", &Shield::list), engine::Field("motor", &Shield::motor),
             engine::Field("openGrid", &Shield::openGrid), engine::Field("dal", &Shield::dal));
