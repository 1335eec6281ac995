#pragma once
// A scare's staging, on the scare picture: a short build-up in the dark (two eyes coming closer), then the face
// slams in with a flash that bleeds out and a hard shake; after that the face never stops: it breathes, twitches
// at uneven moments, and in the last part lunges at the player, growing past the screen's edges until everything
// is cut to nothing at `cutSeconds` (the close then finds an empty screen, never a face holding still).
// It plays from the start each time the scare shows and moves nothing but its own pictures. The twitches come from
// its own generator seeded with `twitchSeed`, so a scare plays the same way every time and leaves the loop's
// random source untouched.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <random>

class ScreamerEffect : public engine::Component {
public:
    engine::SceneObject* eyes = nullptr;   // the eyes seen in the dark during the build-up (a UI image); none: black
    engine::SceneObject* face = nullptr;   // the full-screen face (a UI image)
    engine::SceneObject* flash = nullptr;  // a full-screen plate that flashes at the slam (a UI image)

    float buildUpSeconds = 0.45f;   // seconds of dark before the slam; default 0.45 (0: the face slams at once)
    float eyesStartScale = 0.45f;   // scale of the eyes when they first glow; default 0.45 (they grow to 1)
    float slamSeconds = 0.07f;      // seconds the face takes to rush in; default 0.07
    float slamScale = 1.14f;        // face scale at the end of the rush, before it settles to 1; default 1.14
    float settleSeconds = 0.3f;     // seconds from the rush's end back to scale 1; default 0.3
    float flashSeconds = 0.35f;     // seconds the flash takes to fade out; default 0.35
    engine::Color flashColor{0.91f, 0.89f, 0.84f, 1};  // the flash's colour at the slam; default pale, fades to blood
    engine::Color bleedColor{0.54f, 0.11f, 0.11f, 0};  // the colour the flash fades into; default blood, clear
    float shakeSeconds = 1.2f;      // seconds the shake takes to die down; default 1.2
    float shakeAmplitude = 34;      // canvas units of the shake at the slam; default 34
    float breathPulse = 0.045f;     // the face's breathing, fraction of its scale; default 0.045
    float breathRate = 1.3f;        // breaths per second; default 1.3
    float twitchEvery = 0.5f;       // mean seconds between twitches (they come 0.5x..1.5x apart); default 0.5
    float twitchAmplitude = 40;     // canvas units a twitch throws the face; default 40
    float twitchAngle = 5;          // degrees a twitch tilts the face; default 5
    float twitchSeconds = 0.14f;    // seconds a twitch takes to ease back; default 0.14
    int twitchSeed = 1;             // seed of the twitches' moments and directions; default 1
    float lungeSeconds = 0.55f;     // seconds of the final lunge before the cut; default 0.55
    float lungeScale = 2.1f;        // face scale the lunge reaches at the cut; default 2.1
    float cutSeconds = 3.87f;       // seconds after showing when everything is cut away; default 3.87

    // Seconds (game time) since the scare showed.
    float Elapsed() const { return elapsed; }
    // Has the scare been cut (nothing of it is drawn any more)?
    bool IsCut() const { return elapsed >= cutSeconds; }

    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    void SetPlateAlpha(float alpha);
    // The twitch offset (x, y in canvas units, z in degrees) at `s` seconds after the slam.
    engine::Vector3 Twitch(float s);

    float elapsed = 0;
    float plateAlpha = -1;  // the plate's own alpha, read when it first shows
    std::minstd_rand twitchRandom;
    float nextTwitch = 0;   // seconds after the slam of the next twitch to start
    float lastTwitch = -1;  // seconds after the slam the current twitch started (< 0: none yet)
    engine::Vector3 twitchKick;
};
