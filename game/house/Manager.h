#pragma once
// The code keypad: collects up to seven digits and, on enter, loads the second area when they are the code.
#include "engine/scene/Component.h"

#include <string>

namespace engine {
class WorldText;
}

class Manager : public engine::Component {
public:
    int lenght = 0;                   // digits entered; default 0
    std::string _text;                // the digits entered; empty at start
    engine::WorldText* text = nullptr; // the display; default none

    static constexpr int MAX_DIGITS = 7;

    void Awake() override;
    void LateUpdate() override;

    // 0..9 appends a digit; 10 or more is enter.
    void PushButton(int i);

    // The code the house shows the player, from the keypad setting (settings/keypad, entry keypadCode).
    static const std::string& KeypadCode();

private:
    std::string code;
};
