#pragma once
// The answer to a tap that lands on nothing in the house (bare wall, empty floor): a soft sound (the audio source on
// the own object) and a small ring where the finger landed, which widens and fades over about a third of a second.
// The ring is the own object's sprite; it shows at full strength in the frame of the tap.
#include "engine/core/Vector.h"
#include "engine/scene/Component.h"

class MissedTapMark : public engine::Component {
public:
    static constexpr float START_ALPHA = 0.8f;  // the ring's alpha in the frame of the tap
    static constexpr float ALPHA_STEP = 0.04f;  // alpha lost per frame (20 frames to nothing)
    static constexpr float START_SCALE = 0.75f;
    static constexpr float SCALE_STEP = 0.025f;  // scale gained per frame while it fades
    static constexpr float MARK_Z = -5;          // in front of the views, behind the camera

    // Puts the ring at a screen point (pixels, origin top left) and plays the soft sound.
    void Answer(engine::Vector2 screen);

    void Start() override;
    void Update() override;
    void OnDestroyed() override;

private:
    bool fresh = false;  // shown in this frame: it fades from the next one
};
