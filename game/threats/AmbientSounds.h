#pragma once
// A room's small sounds now and then (a drip, a creak in the boards, a knock somewhere below): while the room is
// the current view, one of `sounds`, picked at random, plays after a random gap of `minSeconds`..`maxSeconds`
// (game time); leaving the room starts the wait over. Nothing plays while the sound setting is off.
// The picks come from the component's own generator, seeded from the loop's seeded random source and the
// room's name when it starts, so a headless run repeats exactly and the puzzles' draws from that source stay
// where they were.
#include "engine/scene/Component.h"

#include <random>
#include <vector>

namespace engine {
class AudioSource;
}

class AmbientSounds : public engine::Component {
public:
    std::vector<engine::AudioSource*> sounds;  // the room's sounds (sources without loop); none: silent
    float minSeconds = 7;                      // shortest gap between two sounds, game seconds; default 7
    float maxSeconds = 18;                     // longest gap, game seconds; default 18

    // Game seconds until the next sound while the room stays current (< 0: not waiting).
    float Remaining() const { return remaining; }

    void Start() override;
    void Update() override;

private:
    float NextGap();

    std::mt19937 random;
    float remaining = -1;
};
