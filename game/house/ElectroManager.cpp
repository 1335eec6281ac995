/*
 * Compares a running count of tiles with the needed number on each Update and plays out the
 * success once. The tiles in ElectroPart change the count directly, while Part and PartMinus offer
 * the same change as callable methods. On a match it shows the item, opens the safe, switches off
 * the tile colliders and hands the way back to DarkEffect.
 */
#include "game/house/ElectroManager.h"

#include "engine/physics/Collider2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/house/DarkEffect.h"
#include "game/house/SafeBackgroundController.h"

void ElectroManager::Start() {
    if (engine::SceneObject* fade = engine::FindObjectWithTag("Effector")) effector = fade->GetComponent<DarkEffect>();
}

void ElectroManager::Part() { ++part; }
void ElectroManager::PartMinus() { --part; }

void ElectroManager::Update() {
    if (part != need) return;
    if (item) item->SetActive(true);
    if (roomBack)
        if (auto* safe = roomBack->GetComponent<SafeBackgroundController>()) safe->OpenSafe();
    // The glass over the tiles keeps its collider; the tiles stop taking taps.
    for (size_t c = 0; c < Object().ChildCount(); ++c) {
        engine::SceneObject* child = Object().Child(c);
        if (child->name == "Mask") continue;
        if (auto* box = child->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    }
    if (effector && backStage) effector->Black(backStage, false);
    // Makes success a one-time event; otherwise each Update would call Black again and set its
    // black flag anew, so the screen could not clear.
    SetEnabled(false);
}

HH_COMPONENT(ElectroManager, engine::Field("item", &ElectroManager::item),
             engine::Field("backStage", &ElectroManager::backStage), engine::Field("roomBack", &ElectroManager::roomBack),
             engine::Field("part", &ElectroManager::part), engine::Field("need", &ElectroManager::need),
             engine::LookedUpField("effector"), engine::Method("Part", &ElectroManager::Part),
             engine::Method("PartMinus", &ElectroManager::PartMinus));
