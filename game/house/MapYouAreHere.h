#pragma once
// The house map's "you are here": while the map shows, its marker stands on the room of the view the player is in
// (a close-up counts as its room) and hides in views the map does not show.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

class MapYouAreHere : public engine::Component {
public:
    engine::SceneObject* marker = nullptr;  // the marker, a UI element of the map; default none
    std::vector<std::string> views;         // view names the map shows; empty by default
    std::vector<engine::Vector2> places;    // canvas units on the map, one per entry of views; empty by default

    void Update() override;
};
