#pragma once
// The vent cover: it lists the screws still in place and opens itself once the list is empty.
#include "engine/scene/Component.h"

#include <vector>

class Shield : public engine::Component {
public:
    std::vector<engine::SceneObject*> list;   // screws still in place; empty by default
    engine::SceneObject* motor = nullptr;     // shown when opened; default none
    engine::SceneObject* openGrid = nullptr;  // the fallen cover, shown when opened; default none
    std::vector<engine::SceneObject*> dal;    // revealed when opened; empty by default

    void Update() override;

    // Takes a screw off the list; true when it was listed.
    bool RemoveScrew(engine::SceneObject* screw);
};
