#include "game/house/KeyStire.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/house/KeyManager.h"

KeyManager* KeyStire::Lock() const {
    engine::SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<KeyManager>() : nullptr;
}

void KeyStire::Start() {
    // The camera fits the views to the screen and the views keep their world size, so a step is the same
    // 0.75 world units on every screen.
    finalCoeff = 1;
    // The object is not moved here, so it must be placed at notch 0 with arrow false; otherwise
    // the first tap would go to -1.
    positionNumber = 0;
    Report();
}

void KeyStire::OnTap() {
    // The pin's click as it steps.
    if (auto* click = GetComponent<engine::AudioSource>()) click->Play();
    engine::Vector3 p = GetTransform().Position();
    const float step = STEP * finalCoeff;
    if (arrow) {
        --positionNumber;
        p.y -= step;
    } else {
        p.y += step;
        ++positionNumber;
    }
    GetTransform().SetPosition({p.x, p.y, 0});
    if (positionNumber == 0)
        arrow = false;
    else if (positionNumber == 2)
        arrow = true;
    Report();
}

void KeyStire::Report() {
    KeyManager* lock = Lock();
    if (!lock) return;
    if (keyPersonalId >= 0 && static_cast<size_t>(keyPersonalId) < lock->stays.size())
        lock->stays[keyPersonalId] = positionNumber == needPosition;
    // Checked after the flag is written, so the tap that sets the last pin opens the lock.
    lock->CheckPositions();
}

HH_COMPONENT(KeyStire, engine::Field("arrow", &KeyStire::arrow), engine::Field("positionNumber", &KeyStire::positionNumber),
             engine::Field("needPosition", &KeyStire::needPosition),
             engine::Field("keyPersonalId", &KeyStire::keyPersonalId), engine::Field("finalCoeff", &KeyStire::finalCoeff));
