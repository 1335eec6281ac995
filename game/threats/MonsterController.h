#pragma once
// The monster: sways through three frames until the player taps it with the pistol selected, then falls dead.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"

#include <vector>

class Inventory;

class MonsterController : public engine::Component {
public:
    engine::SceneObject* leftSide = nullptr;    // shown on death
    engine::SceneObject* rightSide = nullptr;   // shown on death
    engine::SceneObject* deadZombie = nullptr;  // shown on death: the body (its sounds are silenced on restore)
    std::vector<std::shared_ptr<engine::Picture>> monsterSprites;  // sway frames; 0..2 are used
    float changeSpriteSpeed = 1;                // frame changes per second of game time; default 1
    int spriteNumber = 0;                       // the frame shown
    float timer = 0;                            // progress towards the next frame change, 0..1
    bool spritesMoveForward = false;            // sway direction; starts false
    Inventory* inv = nullptr;                   // the bar (tag "Inventory"), found on creation

    void KillMonster();

    void OnCreated() override;
    void Update() override;
    void OnTap() override;
    void LateUpdate() override;

private:
    // A shot decided in a tap lands after the frame's work, so the object stays active while the tap still
    // reaches its other components (the usable object that records the kill and takes the pistol).
    bool shot = false;
};
