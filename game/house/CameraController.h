#pragma once
// A passage: tapping it fades to its target view (optionally once per scene visit, optionally after an interstitial).
#include "engine/scene/Component.h"

class DarkEffect;

class CameraController : public engine::Component {
public:
    engine::SceneObject* nextScene = nullptr;     // target view
    DarkEffect* effector = nullptr;               // found on the first frame on the object tagged "Effector"
    bool disableActivation = false;               // leads somewhere only on the first tap; default false
    int activation = 0;                           // taps so far in this scene visit; not stored
    engine::SceneObject* disableObject = nullptr; // hidden by every tap; none by default
    bool showInter = false;                       // an interstitial comes before the passage; default false

    void Start() override;
    void OnTap() override;
};
