#pragma once
// The lit band of one key channel: a key inside it counts as placed and turns green; leaving turns it white.
#include "engine/scene/Component.h"

class Keys;

class Slot : public engine::Component {
public:
    Keys* keyScript = nullptr;  // the rack; default none

    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void Mark(engine::Collider2D& other, bool inside);
};
