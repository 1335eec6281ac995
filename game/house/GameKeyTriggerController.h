#pragma once
// The spot in a room that opens the pin-lock close-up; its own collider stays off while the close-up is open.
#include "engine/scene/Component.h"

class GameKeyTriggerController : public engine::Component {
public:
    engine::SceneObject* gameKeyController = nullptr;  // the lock close-up (carries KeyManager); default none

    void OnTap() override;
};
