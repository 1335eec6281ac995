/*
 * Carries a passage through darkness. Black either arms the fade at once or leaves that to the
 * interstitial's callback, and Begin merely stores the target and raises the flag. The fixed steps
 * then darken the sprite, move the camera at full black and clear again. A Begin during a running
 * fade continues from the current darkness towards the new target.
 */
#include "game/house/DarkEffect.h"

#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "monetization/ads/AdvController.h"

#include <functional>

namespace {
// Runs `then` once the interstitial before a passage is over; without an ads facade in the run, at once.
void ShowInterstitialThen(std::function<void()> then) {
    if (AdvController* ads = AdvController::instance) {
        ads->ShowInterstitialWithLoading(std::move(then));
        return;
    }
    then();
}
}  // namespace

HH_COMPONENT(DarkEffect, engine::Field("canvas", &DarkEffect::canvas), engine::Field("black", &DarkEffect::black),
             engine::Field("color", &DarkEffect::color));

void DarkEffect::Start() {
    if (engine::Camera* cam = engine::Camera::Main()) camera = &cam->Object();
    if (!camera) camera = engine::FindObject("MainCamera");
    sprite = GetComponent<engine::SpriteRenderer>();
    Follow();
}

void DarkEffect::Black(engine::SceneObject* pos, bool needInter) {
    if (!needInter) {
        Begin(pos);
        return;
    }
    // The facade outlives the scene: an answer that comes after this effector is gone does nothing.
    ShowInterstitialThen([this, pos, alive = std::weak_ptr<bool>(aliveToken)] {
        if (!alive.expired()) Begin(pos);
    });
}

void DarkEffect::OnDestroyed() { aliveToken.reset(); }

void DarkEffect::Begin(engine::SceneObject* pos) {
    nextScene = pos;
    black = true;
}

void DarkEffect::Follow() {
    if (!camera) return;
    const engine::Vector3 c = camera->transform.Position();
    GetTransform().SetPosition({c.x, c.y, FADE_Z});
}

void DarkEffect::Update() { Follow(); }

void DarkEffect::FixedUpdate() {
    Follow();
    // The sprite takes the darkness from before this step's change, so the picture trails the
    // value by one step.
    if (sprite) sprite->color = {0, 0, 0, color};
    if (!black) {
        if (color > 0) color -= FADE_STEP;
        return;
    }
    if (color < 1) color += FADE_STEP;
    if (color < 1) return;
    if (canvas) {
        // Going to "Lock" hides a showing overlay but shows a hidden one; any other target, or
        // none, shows it.
        const bool toLock = nextScene && nextScene->name == "Lock";
        canvas->SetActive(!(toLock && canvas->ActiveSelf()));
    }
    if (nextScene && camera) {
        const engine::Vector3 v = nextScene->transform.Position();
        camera->transform.SetPosition({v.x + 0.5f, v.y, -10.0f});
        // The camera has just jumped; without this the black sprite would stay at the old view
        // until the next update.
        Follow();
    }
    black = false;
}
