#pragma once
// The jump scare's staging, on the scare picture: a short build-up in the dark (two eyes coming closer), then the
// face slams in with a flash that bleeds out, shakes hard and settles into a breathing hold until the scare closes.
// It plays from the start each time the scare shows and moves nothing but its own three pictures.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class ScreamerEffect : public engine::Component {
public:
    engine::SceneObject* eyes = nullptr;   // the eyes seen in the dark during the build-up (a UI image)
    engine::SceneObject* face = nullptr;   // the full-screen face (a UI image)
    engine::SceneObject* flash = nullptr;  // a full-screen plate that flashes at the slam (a UI image)

    float buildUpSeconds = 0.45f;   // seconds of dark before the slam; default 0.45
    float eyesStartScale = 0.45f;   // scale of the eyes when they first glow; default 0.45 (they grow to 1)
    float slamSeconds = 0.07f;      // seconds the face takes to rush in; default 0.07
    float slamScale = 1.14f;        // face scale at the end of the rush, before it settles to 1; default 1.14
    float settleSeconds = 0.3f;     // seconds from the rush's end back to scale 1; default 0.3
    float flashSeconds = 0.35f;     // seconds the flash takes to fade out; default 0.35
    engine::Color flashColor{0.91f, 0.89f, 0.84f, 1};  // the flash's colour at the slam; default pale, fades to blood
    engine::Color bleedColor{0.54f, 0.11f, 0.11f, 0};  // the colour the flash fades into; default blood, clear
    float shakeSeconds = 1.2f;      // seconds the shake takes to die down; default 1.2
    float shakeAmplitude = 34;      // canvas units of the shake at the slam; default 34
    float holdPulse = 0.025f;       // breathing of the face in the hold, fraction of its scale; default 0.025
    float holdRate = 1.6f;          // breaths per second in the hold; default 1.6

    // Seconds (game time) since the scare showed.
    float Elapsed() const { return elapsed; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();

    float elapsed = 0;
};
