#pragma once
// Turns the intro comic's pages by itself for a player who does not tap: a step after a pause, counted afresh
// whenever the comic stepped (a tap included).
#include "engine/scene/Component.h"

class ComicsController;

class ComicsAutoStep : public engine::Component {
public:
    ComicsController* comics = nullptr;  // the comic it advances
    float firstDelay = 0.5f;             // seconds of game time before the first panel; default 0.5
    float interval = 3.0f;               // seconds of game time between later steps; default 3

    void Update() override;

private:
    int seenStep = -1;
    float elapsed = 0;
};
