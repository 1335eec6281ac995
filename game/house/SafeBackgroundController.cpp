/*
 * Swaps the object's sprite for the open picture, at load when "MapTipPickUp" is stored as 1 or
 * when the registered OpenSafe method is called. Without a SpriteRenderer nothing changes.
 */
#include "game/house/SafeBackgroundController.h"

#include "engine/platform/Prefs.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(SafeBackgroundController, engine::Field("openSafeSprite", &SafeBackgroundController::openSafeSprite),
             engine::Method("OpenSafe", &SafeBackgroundController::OpenSafe));

void SafeBackgroundController::Start() {
    if (engine::Prefs::GetInt("MapTipPickUp") == 1) OpenSafe();
}

void SafeBackgroundController::OpenSafe() {
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = openSafeSprite;
}
