/*
 * Passes a tap to the rack as Hold or Push after playing its click, if it has one; without a rack
 * it stays silent.
 */
#include "game/house/KeyRackButton.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Keys.h"

void KeyRackButton::OnTap() {
    if (!rack) return;
    if (auto* click = GetComponent<engine::AudioSource>()) click->Play();
    if (hold)
        rack->Hold();
    else
        rack->Push();
}

HH_COMPONENT(KeyRackButton, engine::Field("rack", &KeyRackButton::rack), engine::Field("hold", &KeyRackButton::hold));
