#pragma once
// One sliding pin of the pin lock: each tap walks it one notch (0, 1, 2, 1, 0, ...) and tells the lock.
#include "engine/scene/Component.h"

class KeyManager;

class KeyStire : public engine::Component {
public:
    bool arrow = false;        // the next tap moves the pin down; default false
    int positionNumber = 0;    // current notch, 0..2; reset to 0 on the first frame
    int needPosition = 0;      // required notch, 0..2; default 0
    int keyPersonalId = 0;     // index of this pin in the lock's stays; default 0
    float finalCoeff = 1;      // factor of one notch step; 1 on every screen, since the camera does the fitting

    static constexpr float STEP = 0.75f;  // world units per notch at fit factor 1

    void Start() override;
    void OnTap() override;

private:
    void Report();
    KeyManager* Lock() const;
};
