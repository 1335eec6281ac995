/*
 * Polls the blocker every frame until it is inactive; the flag then ends the polling, so the move
 * and the light happen once.
 */
#include "game/house/WineRack.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(WineRack, engine::Field("blocker", &WineRack::blocker), engine::Field("aside", &WineRack::aside),
             engine::Field("gapLight", &WineRack::gapLight), engine::Field("movedAside", &WineRack::movedAside));

void WineRack::Update() {
    if (movedAside || !blocker || blocker->ActiveSelf()) return;
    movedAside = true;
    GetTransform().localPosition = aside;
    if (gapLight) gapLight->SetActive(true);
}
