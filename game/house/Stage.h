#pragma once
// Something that opens: by taps (a toggle), or by steps, such as the vase stand "Vazas" that opens when both vases
// stand on it.
#include "engine/scene/Component.h"

class Stage : public engine::Component {
public:
    engine::SceneObject* obj = nullptr;  // shown exactly while open
    bool opened = false;                 // default false
    bool disableActivation = false;      // switch off after the first tap; default false
    int stages = 0;                      // steps done; default 0
    int needs = 0;                       // steps that open it; set in the scene
    engine::SceneObject* unl = nullptr;  // shown when opened by steps; none by default

    void Open();
    void AddStage();

    void Start() override;
    void OnTap() override;
};
