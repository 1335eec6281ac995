#pragma once
// The house's end trigger: a tap on its object covers the screen and, half a second later, loads the end scene.
#include "engine/scene/Component.h"

class Lastscene : public engine::Component {
public:
    engine::SceneObject* loadingScreen = nullptr;  // overlay shown while the end scene loads

    void ShowLoadingScreen();

    void OnTap() override { ShowLoadingScreen(); }
};
