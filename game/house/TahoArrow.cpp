#include "game/house/TahoArrow.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void TahoArrow::Update() {
    // Pumped angles are whole multiples of 0.25 degrees, so the creep lands exactly on 360, which reads back as 0.
    const float angle = GetTransform().LocalRotation();
    if (angle > 0) GetTransform().SetLocalRotation(angle + CREEP);
}

void TahoArrow::OnTriggerEnter2D(engine::Collider2D&) {
    if (!Enabled()) return;
    engine::Prefs::SetInt("TahoDoorOpened", 1);
    if (camera) camera->SetActive(false);
    if (door) door->SetActive(true);
    SetEnabled(false);
}

HH_COMPONENT(TahoArrow, engine::Field("door", &TahoArrow::door), engine::Field("camera", &TahoArrow::camera));
