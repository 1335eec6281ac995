/*
 * Answers taps that hit nothing by moving one reusable ring to the tapped point and fading it out.
 * Start registers Answer with the engine, Answer resets the ring, and Update fades it frame by
 * frame until its alpha is 0.
 */
#include "game/house/MissedTapMark.h"

#include "engine/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>
#include <utility>

HH_COMPONENT(MissedTapMark);

void MissedTapMark::Start() {
    if (auto* ring = GetComponent<engine::SpriteRenderer>()) ring->color.a = 0;
    if (auto* engine = engine::Engine::Current())
        engine->SetMissedTapListener(this, [this](engine::Vector2 screen) { Answer(screen); });
}

void MissedTapMark::OnDestroyed() {
    // The listener captures this object, so it has to be withdrawn before the object is gone.
    if (auto* engine = engine::Engine::Current()) engine->ClearMissedTapListener(this);
}

void MissedTapMark::Answer(engine::Vector2 screen) {
    if (!IsActiveAndEnabled()) return;
    // Without a main camera the ring shows where it last stood, and the sound still plays.
    if (const engine::Camera* camera = engine::Camera::Main()) {
        const engine::Vector3 p = camera->ScreenToWorldPoint(screen);
        GetTransform().SetPosition({p.x, p.y, MARK_Z});
    }
    GetTransform().localScale = {START_SCALE, START_SCALE, 1};
    if (auto* ring = GetComponent<engine::SpriteRenderer>()) ring->color.a = START_ALPHA;
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    fresh = true;
}

void MissedTapMark::Update() {
    // The tap is handled before the frame's updates: the ring keeps its full strength for the frame it shows in.
    if (std::exchange(fresh, false)) return;
    auto* ring = GetComponent<engine::SpriteRenderer>();
    if (!ring || ring->color.a <= 0) return;
    ring->color.a = std::max(0.0f, ring->color.a - ALPHA_STEP);
    engine::Vector3& s = GetTransform().localScale;
    // Over the 20 fading frames the scale grows from 0.75 to about 1.25.
    s = {s.x + SCALE_STEP, s.y + SCALE_STEP, 1};
}
