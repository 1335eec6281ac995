#pragma once
// The code keypad: collects up to seven digits and, on enter, loads the second area when they are the code. A wrong
// code buzzes (the audio source on the own object) and flashes the display red.
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class WorldText;
}

class Manager : public engine::Component {
public:
    int lenght = 0;                   // digits entered; default 0
    std::string _text;                // the digits entered; empty at start
    engine::WorldText* text = nullptr; // the display; default none
    std::vector<engine::WorldText*> slots;  // the display's digit places, left to right: digit k stands in slot k; empty
    engine::SceneObject* wrongFlash = nullptr;  // shown for WRONG_FLASH_SECONDS after a wrong code; default none

    static constexpr int MAX_DIGITS = 7;
    static constexpr float WRONG_FLASH_SECONDS = 0.6f;  // seconds of game time

    void OnCreated() override;
    void Update() override;
    void LateUpdate() override;

    // 0..9 appends a digit; 10 or more is enter.
    void PushButton(int i);

    // The code the house shows the player, from the keypad setting (settings/keypad, entry keypadCode).
    static const std::string& KeypadCode();

private:
    void Wrong();

    std::string code;
    float flashLeft = 0;  // seconds the wrong-code flash still shows
};
