#pragma once
// The pin-lock close-up: one flag per pin says whether it stands where it must; all flags set opens the lock.
#include "engine/scene/Component.h"

#include <vector>

class KeyManager : public engine::Component {
public:
    std::vector<bool> stays = std::vector<bool>(7, false);  // pin i at its required position; 7 entries by default
    engine::SceneObject* mycamera = nullptr;                // hidden when the lock opens; default none
    engine::SceneObject* script = nullptr;                  // shown when the lock opens; default none

    void OnTap() override;

    // Opens the lock once every pin stands right (no pins at all counts as right).
    void CheckPositions();
    // Hides the close-up.
    void CloseGameKey();
};
