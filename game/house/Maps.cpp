/*
 * A piece is taken by a tap, or again at load when its own name is stored as 1, and both ways run
 * through Take. At load Take destroys the object at once. After a tap on a piece whose Item is
 * still animating it only sets leaving, and FixedUpdate destroys the object when the Item's pickup
 * flag drops.
 */
#include "game/house/Maps.h"

#include "engine/physics/Collider2D.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Item.h"
#include "game/house/ScreenMoverController.h"

HH_COMPONENT(Maps, engine::Field("mapButton", &Maps::mapButton), engine::Field("gameCollider", &Maps::gameCollider));

namespace {
constexpr const char* MAP_TIP = "MapTipPickUp";
}

void Maps::Start() {
    if (engine::Prefs::GetInt(Name()) == 1) {
        Take(false);
        return;
    }
    if (Name() == MAP_TIP) Object().SetActive(false);
}

void Maps::OnTap() { Take(true); }

void Maps::FixedUpdate() {
    if (!leaving) return;
    const Item* item = GetComponent<Item>();
    if (!item || !item->pickup) Object().Destroy();
}

void Maps::Take(bool animated) {
    if (mapButton) mapButton->SetActive(true);
    // Stored before the animation ends, so a piece whose scene is left halfway still counts as
    // taken.
    engine::Prefs::SetInt(Name(), 1);
    if (Name() == MAP_TIP) {
        if (engine::SceneObject* view = Object().Parent())
            if (auto* frame = view->GetComponent<ScreenMoverController>(); frame && frame->hintButton)
                frame->hintButton->SetActive(true);
        if (gameCollider) gameCollider->SetActive(false);
    }
    // The house map grows and shrinks on its spot first (its item, tapped before this component, started that).
    const Item* item = GetComponent<Item>();
    if (animated && item && item->pickup) {
        leaving = true;
        // The piece stays in the world until the animation ends, so its collider goes off now.
        if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(false);
        return;
    }
    Object().Destroy();
}
