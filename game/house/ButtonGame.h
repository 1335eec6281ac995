#pragma once
// One key of the code keypad: a digit 0..9, or enter for 10 and above.
#include "engine/scene/Component.h"

class Manager;

class ButtonGame : public engine::Component {
public:
    Manager* manager = nullptr;  // the keypad; default none
    int i = 0;                   // 0..9 digit, 10 or more enter; default 0

    void OnTap() override;
};
