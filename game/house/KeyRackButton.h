#pragma once
// A touch control of the key rack's close-up: a tap does what Space (push) or Q (hold) does on a keyboard, so the
// rack can be played by touch alone.
#include "engine/scene/Component.h"

class Keys;

class KeyRackButton : public engine::Component {
public:
    Keys* rack = nullptr;  // the rack it works; default none (the control does nothing)
    bool hold = false;     // true: holds the current key (Q); false: pushes it up (Space); default false

    void OnTap() override;
};
