#pragma once
// Leaves the start scene for the game's first scene once the start scene has set everything up.
#include "engine/scene/Component.h"

#include <string>

class LoadSceneOnStart : public engine::Component {
public:
    std::string scene = "Menu";  // the scene to load on the first frame; default "Menu"

    // Testers may start a run in another scene with the module set up (--scene with --with-ads): the run settings'
    // next scene, when set, wins over `scene`.
    void Start() override;
};
