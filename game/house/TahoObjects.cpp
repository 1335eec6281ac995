/*
 * Looks up the part's entry at load: 1 gives the part back through its Item's Get, 2, which
 * UsebilityObject stores on installing it, destroys the object, and other values leave it in
 * place.
 */
#include "game/house/TahoObjects.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Item.h"

void TahoObjects::Start() {
    if (tahoObjects != "Taho1" && tahoObjects != "Taho2" && tahoObjects != "Taho3") return;
    const int state = engine::Prefs::GetInt(tahoObjects);
    if (state == 1) {
        if (auto* item = GetComponent<Item>()) item->Get();
    } else if (state == 2) {
        Object().Destroy();
    }
}

HH_COMPONENT(TahoObjects, engine::Field("tahoObjects", &TahoObjects::tahoObjects));
