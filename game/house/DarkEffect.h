#pragma once
// The passage between views: a full-screen black sprite fades in, the camera jumps to the target view, it fades out.
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Component.h"

#include <memory>

class DarkEffect : public engine::Component {
public:
    // Darkness change per fixed step: a passage darkens over about 40 steps and clears over as many.
    static constexpr float FADE_STEP = 0.025f;
    // In front of the views (at z 0) and behind the camera (at z -10).
    static constexpr float FADE_Z = -9.0f;

    engine::SpriteRenderer* sprite = nullptr;  // the own black sprite; found on the first frame
    engine::SceneObject* camera = nullptr;     // the main camera's object; found on the first frame
    engine::SceneObject* nextScene = nullptr;  // target view of the running passage; none when idle
    bool black = false;                        // fading towards black; default false
    float color = 0;                           // current darkness 0..1, the sprite's alpha; default 0
    engine::SceneObject* canvas = nullptr;     // the house overlay (bar and buttons); hidden on "Lock"

    // Starts a passage to the view `pos`; with needInter an interstitial comes first and the passage starts
    // when it closes (at once when none can be shown).
    void Black(engine::SceneObject* pos, bool needInter);

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroyed() override;

private:
    std::shared_ptr<bool> aliveToken = std::make_shared<bool>(true);
    void Follow();
    void Begin(engine::SceneObject* pos);
};
