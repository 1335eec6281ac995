/*
 * Stay and Exit move a shared count up and down, and Update polls it; once it equals HANDS, the
 * close-up, its spot and the view's hint button are hidden and the key objects are shown.
 */
#include "game/house/Clock.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/house/ScreenMoverController.h"

namespace {
void Show(engine::SceneObject* o, bool on) {
    if (o) o->SetActive(on);
}
}  // namespace

void Clock::Stay() { ++arrows; }
void Clock::Exit() { --arrows; }

void Clock::Update() {
    // Nothing latches the solved state, so the calls below repeat on each Update while the count
    // is 2.
    if (arrows != HANDS) return;
    if (engine::SceneObject* view = Object().Parent())
        if (auto* mover = view->GetComponent<ScreenMoverController>()) Show(mover->hintButton, false);
    Show(camera, false);
    Show(key, true);
    Show(KeySoundObject, true);
    Show(miniGame, false);
}

HH_COMPONENT(Clock, engine::Field("key", &Clock::key), engine::Field("arrows", &Clock::arrows),
             engine::Field("camera", &Clock::camera), engine::Field("miniGame", &Clock::miniGame),
             engine::Field("KeySoundObject", &Clock::KeySoundObject), engine::Method("Stay", &Clock::Stay),
             engine::Method("Exit", &Clock::Exit));
