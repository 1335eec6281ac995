/*
 * Places keys one after another, with the index i naming the one that Push and Hold act on. Hold
 * reads that key's flag in stays: if set, the key is frozen and i advances, or the lock opens at
 * the last key; if not, all are released and i returns to 0.
 */
#include "game/house/Keys.h"

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"

void Keys::Start() {
    if (engine::SceneObject* cam = engine::FindObject("MainCamera")) manager = cam->GetComponent<GameManager>();
}

void Keys::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Space)) Push();
    if (engine::Input::GetKeyDown(engine::Key::Q)) Hold();
}

void Keys::Push() {
    if (i < 0 || static_cast<size_t>(i) >= rig.size()) return;
    if (rig[i]) rig[i]->AddForce({0, force});
}

void Keys::Hold() {
    if (i < 0 || static_cast<size_t>(i) >= rig.size()) return;
    if (static_cast<size_t>(i) < stays.size() && stays[i])
        HoldCurrent();
    else
        ReleaseAll();
}

void Keys::HoldCurrent() {
    if (engine::Rigidbody2D* key = rig[i]) {
        // Stopped before it turns kinematic, since a kinematic body ignores forces but would keep
        // its velocity and drift.
        key->velocity = {0, 0};
        key->SetKinematic(true);
    }
    if (static_cast<size_t>(i) + 1 == rig.size()) {
        if (manager) manager->OpenTheLock();
        return;
    }
    ++i;
}

void Keys::ReleaseAll() {
    for (engine::Rigidbody2D* key : rig)
        if (key) key->SetKinematic(false);
    i = 0;
}

HH_COMPONENT(Keys, engine::Field("force", &Keys::force), engine::Field("rig", &Keys::rig), engine::Field("stays", &Keys::stays),
             engine::Field("i", &Keys::i));
