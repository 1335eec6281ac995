/*
 * Holds the flags that the pins write through KeyStire, which calls CheckPositions after each
 * report. When all are set, one object is shown and another hidden; a tap on the close-up itself
 * just leaves it.
 */
#include "game/house/KeyManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

void KeyManager::CheckPositions() {
    if (!std::all_of(stays.begin(), stays.end(), [](bool s) { return s; })) return;
    if (script) script->SetActive(true);
    if (mycamera) mycamera->SetActive(false);
}

void KeyManager::OnTap() {
    // A tap beside the pins closes the close-up and gives the room spot its collider back.
    if (engine::SceneObject* trigger = Object().Parent())
        if (auto* box = trigger->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
    CloseGameKey();
}

// Leaves the room spot's collider as it is; OnTap switches that back on before calling this.
void KeyManager::CloseGameKey() { Object().SetActive(false); }

HH_COMPONENT(KeyManager, engine::Field("stays", &KeyManager::stays), engine::Field("mycamera", &KeyManager::mycamera),
             engine::Field("script", &KeyManager::script), engine::Method("CheckPositions", &KeyManager::CheckPositions),
             engine::Method("CloseGameKey", &KeyManager::CloseGameKey));
