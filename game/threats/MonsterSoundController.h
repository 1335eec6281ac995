#pragma once
// The monster's growl is heard only while the player stands in the monster's room, and never with sound off.
#include "engine/scene/Component.h"

class MonsterSoundController : public engine::Component {
public:
    engine::SceneObject* monsterObject = nullptr;  // carries the monster's looping audio source

    void Update() override;
};
