#pragma once
// The house's home button: covers the screen and, half a second later, returns to the menu.
#include "engine/scene/Component.h"

class HomeButton : public engine::Component {
public:
    engine::SceneObject* loadingScreen = nullptr;  // overlay shown while the menu loads

    // Bound to the button.
    void BackToMenu();
    void LoadMenuScene();
};
