#include "game/house/Maps.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/ScreenMoverController.h"

HH_COMPONENT(Maps, engine::Field("mapButton", &Maps::mapButton), engine::Field("gameCollider", &Maps::gameCollider));

namespace {
constexpr const char* MAP_TIP = "MapTipPickUp";
}

void Maps::Start() {
    if (engine::Prefs::GetInt(Name()) == 1) {
        Take();
        return;
    }
    if (Name() == MAP_TIP) Object().SetActive(false);
}

void Maps::OnTap() { Take(); }

void Maps::Take() {
    if (mapButton) mapButton->SetActive(true);
    engine::Prefs::SetInt(Name(), 1);
    if (Name() == MAP_TIP) {
        if (engine::SceneObject* view = Object().Parent())
            if (auto* frame = view->GetComponent<ScreenMoverController>(); frame && frame->hintButton)
                frame->hintButton->SetActive(true);
        if (gameCollider) gameCollider->SetActive(false);
    }
    Object().Destroy();
}
