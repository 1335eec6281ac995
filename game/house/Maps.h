#pragma once
// A piece of the house map: taking it shows the map button and records the piece; "MapTipPickUp" also clears the way
// to the keypad and waits in the safe until the circuit opens it.
#include "engine/scene/Component.h"

class Maps : public engine::Component {
public:
    engine::SceneObject* mapButton = nullptr;     // the map button of the overlay, shown once a piece is taken
    engine::SceneObject* gameCollider = nullptr;  // hidden when "MapTipPickUp" is taken (what blocked the keypad)

    void Start() override;
    void OnTap() override;
    void FixedUpdate() override;

private:
    // Destroys the piece at once, or after the pick-up animation of a tapped piece that is also an item.
    void Take(bool animated);

    bool leaving = false;  // taken, gone when its pick-up animation ends
};
