// A room's sounds now and then and its failing light: heard only in their room, within their gaps, silent with
// the sound off, the same in every run with one seed, and never taking a number from the loop's random source
// that the puzzles draw from.
#include "../house/HouseFixture.h"

#include "engine/core/Random.h"
#include "game/threats/AmbientSounds.h"
#include "game/threats/LightStutter.h"

#include <algorithm>
#include <vector>

using namespace housetest;

namespace {

// The Hall is current (camera at 0, 0); the Kitchen is not. Each room has two sounds.
const char* ROOMS = R"(  - name: Hall
    position: [-0.5, 0]
    components:
      - AmbientSounds: {sounds: [Hall/Drip, Hall/Creak], minSeconds: 2, maxSeconds: 4}
    children:
      - {name: Drip, components: [AudioSource: {}]}
      - {name: Creak, components: [AudioSource: {}]}
      - name: Bulb
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - LightStutter: {on: 0.9, off: 0.1, hum: 0.05, stutterSeconds: 0.5, minSeconds: 1, maxSeconds: 2}
  - name: Kitchen
    position: [39.5, 0]
    components:
      - AmbientSounds: {sounds: [Kitchen/Drip], minSeconds: 2, maxSeconds: 4}
    children:
      - {name: Drip, components: [AudioSource: {}]}
)";

class AmbientLife : public HouseTest {
protected:
    void Start(uint64_t seed = 0) {
        engine::Random::Seed(seed);
        Load(ROOMS);
        Frames(1);
    }
    int Plays(const std::string& path) { return Get<engine::AudioSource>(path)->playCount; }
    int HallPlays() { return Plays("Hall/Drip") + Plays("Hall/Creak"); }
    // Frames (1/60 s) at which the Hall's sounds started, over `seconds`.
    std::vector<int> HallMoments(int seconds) {
        std::vector<int> at;
        for (int f = 0; f < seconds * 60; ++f) {
            const int before = HallPlays();
            Frames(1);
            if (HallPlays() != before) at.push_back(f);
        }
        return at;
    }
};

TEST_F(AmbientLife, SoundsComeNowAndThenInTheirRoomOnlyWithinTheirGaps) {
    Start();
    const std::vector<int> at = HallMoments(60);
    ASSERT_GE(at.size(), 14u);  // one every 2..4 s over a minute
    ASSERT_LE(at.size(), 31u);
    for (size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], 2 * 60 - 1) << i;
        EXPECT_LE(at[i] - at[i - 1], 4 * 60 + 1) << i;
    }
    EXPECT_GT(Plays("Hall/Drip"), 0);  // both sounds get their turn
    EXPECT_GT(Plays("Hall/Creak"), 0);
    EXPECT_EQ(Plays("Kitchen/Drip"), 0);
}

TEST_F(AmbientLife, LeavingTheRoomSilencesItAndTheSoundOffKeepsItSilent) {
    Start();
    Find("MainCamera")->transform.localPosition = {40, 0, -10};  // in the Kitchen
    Frames(600);
    EXPECT_EQ(HallPlays(), 0);
    EXPECT_GT(Plays("Kitchen/Drip"), 0);
    engine::Prefs::SetInt("Sound", 1);
    const int kitchen = Plays("Kitchen/Drip");
    Frames(600);
    EXPECT_EQ(Plays("Kitchen/Drip"), kitchen);
}

TEST_F(AmbientLife, OneSeedOneRunAndTheLoopsSourceIsLeftAlone) {
    Start(5);
    const std::vector<int> first = HallMoments(30);
    const int next = engine::Random::Range(0, 1000000);
    engine::Random::Seed(5);
    const int expected = engine::Random::Range(0, 1000000);
    EXPECT_EQ(next, expected);  // thirty seconds of sounds and light took nothing from it
    engine.GetWorld().Clear();
    Start(5);
    EXPECT_EQ(HallMoments(30), first);
    engine.GetWorld().Clear();
    Start(6);
    EXPECT_NE(HallMoments(30), first);
}

TEST_F(AmbientLife, TheLightBurnsSteadyThenStuttersNowAndThen) {
    Start();
    auto* bulb = Get<engine::SpriteRenderer>("Hall/Bulb");
    auto* light = Get<LightStutter>("Hall/Bulb");
    int stutters = 0, darkFrames = 0;
    bool was = false;
    for (int f = 0; f < 20 * 60; ++f) {
        Frames(1);
        const float a = bulb->color.a;
        if (!light->Stuttering()) EXPECT_GE(a, 0.9f - 0.05f - 1e-4f) << f;  // steady: only the hum
        EXPECT_LE(a, 0.9f + 1e-4f);
        if (light->Stuttering() && !was) ++stutters;
        if (a < 0.4f) ++darkFrames;
        was = light->Stuttering();
    }
    // A stutter every 1.5..2.5 s of steady light over twenty seconds, and each one really drops the light.
    EXPECT_GE(stutters, 7);
    EXPECT_LE(stutters, 14);
    EXPECT_GE(darkFrames, stutters * 2);
}

}  // namespace
