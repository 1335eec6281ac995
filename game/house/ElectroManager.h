#pragma once
// The circuit close-up: counts the tiles standing at their right angle; when all needed ones do, the safe opens,
// the map piece shows and the player is taken back to the room.
#include "engine/scene/Component.h"

class DarkEffect;

class ElectroManager : public engine::Component {
public:
    engine::SceneObject* item = nullptr;       // shown on success (the map piece); default none
    engine::SceneObject* backStage = nullptr;  // the view to return to; default none
    engine::SceneObject* roomBack = nullptr;   // carries the SafeBackgroundController of the room's safe
    int part = 0;                              // tiles currently at their right angle; default 0
    int need = 0;                              // tiles that must be right; default 0
    DarkEffect* effector = nullptr;            // the passage fade (tag "Effector"), found on the first frame

    void Start() override;
    void Update() override;

    void Part();
    void PartMinus();
};
