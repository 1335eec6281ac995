#include "game/house/ButtonGame.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Manager.h"

void ButtonGame::OnTap() {
    // The key's click, when the scene gives it one.
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    if (manager) manager->PushButton(i);
}

HH_COMPONENT(ButtonGame, engine::Field("manager", &ButtonGame::manager), engine::Field("i", &ButtonGame::i));
