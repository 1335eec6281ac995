/*
 * Steps a sprite back and forth through its frames and handles the kill in two stages: OnTap only
 * sets a flag, and LateUpdate clears it and calls KillMonster. That call shows the death objects,
 * plays the camera's sound and switches this object off last. KillMonster is also registered by
 * name, and calling it directly skips the pistol check.
 */
#include "game/threats/MonsterController.h"

#include "engine/audio/AudioSource.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"

HH_COMPONENT(MonsterController, engine::Field("leftSide", &MonsterController::leftSide),
             engine::Field("rightSide", &MonsterController::rightSide),
             engine::Field("deadZombie", &MonsterController::deadZombie),
             engine::Field("monsterSprites", &MonsterController::monsterSprites),
             engine::Field("changeSpriteSpeed", &MonsterController::changeSpriteSpeed),
             engine::Method("KillMonster", &MonsterController::KillMonster));

void MonsterController::OnCreated() {
    spriteNumber = 0;
    timer = 0;
    inv = Inventory::Find();
}

void MonsterController::Update() {
    timer += engine::Time::DeltaTime() * changeSpriteSpeed;
    if (timer < 1) return;
    // The remainder is dropped, so one Update makes at most one step, however long the frame was.
    timer = 0;
    if (spritesMoveForward) {
        ++spriteNumber;
        if (spriteNumber >= 2) spritesMoveForward = false;
    } else {
        --spriteNumber;
        if (spriteNumber <= 0) {
            spritesMoveForward = true;
            // From the starting state the first step goes down to -1 and is put back to 0; the
            // frames then run 0, 1, 2, 1, 0.
            if (spriteNumber == -1) spriteNumber = 0;
        }
    }
    // With fewer than three pictures the count still runs on, and the last valid picture stays up.
    if (spriteNumber < 0 || static_cast<size_t>(spriteNumber) >= monsterSprites.size()) return;
    if (auto* sr = GetComponent<engine::SpriteRenderer>()) sr->sprite = monsterSprites[static_cast<size_t>(spriteNumber)];
}

void MonsterController::OnTap() {
    if (!inv) inv = Inventory::Find();
    if (inv && inv->select && inv->select->Name() == "Pistol") shot = true;
}

void MonsterController::LateUpdate() {
    if (!shot) return;
    shot = false;
    KillMonster();
}

void MonsterController::KillMonster() {
    for (engine::SceneObject* o : {leftSide, rightSide, deadZombie})
        if (o) o->SetActive(true);
    if (engine::SceneObject* cam = engine::FindObject("MainCamera"))
        if (auto* gunshot = cam->GetComponent<engine::AudioSource>()) gunshot->Play();
    Object().SetActive(false);
}
