#pragma once
// The key rack behind the bedroom door: Space pushes the current key up its channel, Q holds it there if it sits
// in its slot; the last key held opens the door. A Q beside the slot drops every key and starts over. The two
// touch controls of the close-up (KeyRackButton) call the same Push and Hold.
#include "engine/scene/Component.h"

#include <vector>

namespace engine {
class Rigidbody2D;
}
class GameManager;

class Keys : public engine::Component {
public:
    float force = 0;                          // newtons of one upward push (over one fixed step); default 0
    std::vector<engine::Rigidbody2D*> rig;    // the keys, in the order they are placed; empty by default
    std::vector<bool> stays;                  // key i sits in its slot; one per key, from the scene; empty
    int i = 0;                                // the key being placed now; starts at 0
    GameManager* manager = nullptr;           // the house frame of "MainCamera", found on the first frame

    void Start() override;
    void Update() override;

    // Space: pushes the current key up its channel with force (0, force).
    void Push();
    // Q: holds the current key if it sits in its band (the last one opens the lock), else drops every key.
    void Hold();

private:
    void HoldCurrent();
    void ReleaseAll();
};
