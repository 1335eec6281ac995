#pragma once
// The house frame on the main camera of the house scenes: marks the house as entered, restores and saves the
// camera's view every frame, opens the in-game menu dialog and reveals the house when the key rack is solved.
#include "engine/scene/Component.h"

#include <vector>

class GameManager : public engine::Component {
public:
    engine::SceneObject* canvas = nullptr;       // the screen overlay of the house (inventory bar, buttons)
    engine::SceneObject* firstScene = nullptr;   // the view the camera starts on in a new game
    engine::SceneObject* menuScreen = nullptr;   // the in-game menu dialog
    std::vector<engine::SceneObject*> closedObjects;  // revealed when the key rack is solved; default none
    float posX = 0;                              // world units: the saved view x read at start
    float posY = 0;                              // world units: the saved view y read at start

    void OpenTheLock();
    void OpenMenuDialog();
    void CloseMenuDialog();
    void ChangeLang();

    void Start() override;
    void Update() override;
};
