#pragma once
// The clock close-up: when both hands stand on their marks, the close-up closes and the key drops out.
#include "engine/scene/Component.h"

class Clock : public engine::Component {
public:
    engine::SceneObject* key = nullptr;            // the revealed key; default none
    int arrows = 0;                                // hands currently on their marks; default 0
    engine::SceneObject* camera = nullptr;         // the clock close-up, hidden when solved; default none
    engine::SceneObject* miniGame = nullptr;       // the spot that opens the close-up, hidden when solved
    engine::SceneObject* KeySoundObject = nullptr; // its sound plays when it is shown; default none

    static constexpr int HANDS = 2;

    void Update() override;

    void Stay();
    void Exit();
};
