#pragma once
// Marks the options button of the menu's current setting: its image takes the active colour while the menu's sound
// or language equals the button's value, the idle colour otherwise.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>

class MainMenu;

class MenuSettingMark : public engine::Component {
public:
    MainMenu* menu = nullptr;                       // the menu whose setting it shows
    std::string setting = "sound";                  // "sound" or "language"
    int value = 0;                                  // the setting's value this button stands for
    engine::Color activeColor = engine::Color::White();          // tint while current; default white
    engine::Color idleColor{0.55f, 0.55f, 0.55f, 0.8f};          // tint otherwise; default dimmed grey

    void Update() override;
};
