// Clock close-up: hands turn by taps, count while on their marks, and both on their marks reveal the key.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "game/house/Arrow.h"
#include "game/house/Clock.h"
#include "game/house/ScreenMoverController.h"

namespace {

using housetest::HouseTest;

// Builds a study with a clock close-up and works its hands in two ways: taps check the turning,
// and direct calls of the trigger handlers check the counting without depending on where the
// colliders lie. A hand and its mark share a name and differ only by the Marks level in their
// path, which is why Hand() and Mark() build different paths. The handlers change the count at
// once, while the reveal is checked after a frame. SetUp runs one frame first, so each test begins
// with a started scene.
class ClockTest : public HouseTest {
protected:
    Clock* clock = nullptr;
    void SetUp() override {
        Load(R"(
  - name: Study
    position: [-0.5, 0, 0]
    components:
      - ScreenMoverController: {hintButton: Study/Hint}
    children:
      - {name: Hint}
      - {name: Minigame}
      - {name: Key2, active: false}
      - {name: KeySound, active: false}
      - name: ClockCloseUp
        components:
          - Clock: {key: Study/Key2, camera: Study/ClockCloseUp, miniGame: Study/Minigame, KeySoundObject: Study/KeySound}
        children:
          - {name: ArrowHour, components: [{Arrow: {clock: Study/ClockCloseUp}}, {BoxCollider2D: {isTrigger: true}}]}
          - {name: ArrowMinute, components: [{Arrow: {clock: Study/ClockCloseUp}}, {BoxCollider2D: {isTrigger: true}}]}
          - name: Marks
            children:
              - {name: ArrowHour, components: [{BoxCollider2D: {size: [0.2, 0.2]}}]}
              - {name: ArrowMinute, components: [{BoxCollider2D: {size: [0.2, 0.2]}}]}
)");
        Frames(1);
        clock = Get<Clock>("Study/ClockCloseUp");
    }
    Arrow* Hand(const char* n) { return Get<Arrow>(std::string("Study/ClockCloseUp/") + n); }
    engine::Collider2D& Mark(const char* n) {
        return *Get<engine::Collider2D>(std::string("Study/ClockCloseUp/Marks/") + n);
    }
    // True only when all five changes have happened, so a false result says that at least one is
    // missing, not that none has begun.
    bool Solved() {
        return Find("Study/Key2")->ActiveSelf() && Find("Study/KeySound")->ActiveSelf() &&
               !Find("Study/ClockCloseUp")->ActiveSelf() && !Find("Study/Minigame")->ActiveSelf() &&
               !Find("Study/Hint")->ActiveSelf();
    }
};

TEST_F(ClockTest, TapTurnsAHandTenDegreesClockwise) {
    Tap("Study/ClockCloseUp/ArrowHour");
    EXPECT_FLOAT_EQ(Find("Study/ClockCloseUp/ArrowHour")->transform.LocalRotation(), 350.0f);
    // Eleven more taps make twelve: 360 - 12 * 10 = 240. The angle stays within a full turn, which
    // is why the first tap reads 350 and not -10.
    for (int i = 0; i < 11; ++i) Tap("Study/ClockCloseUp/ArrowHour");
    EXPECT_FLOAT_EQ(Find("Study/ClockCloseUp/ArrowHour")->transform.LocalRotation(), 240.0f);
}

TEST_F(ClockTest, HandPassingOverItsMarkLeavesTheCountUnchanged) {
    Hand("ArrowHour")->OnTriggerEnter2D(Mark("ArrowHour"));
    EXPECT_EQ(clock->arrows, 1);
    Hand("ArrowHour")->OnTriggerExit2D(Mark("ArrowHour"));
    EXPECT_EQ(clock->arrows, 0);
    // Gives the clock time to act on the count, which is back at 0, so the key must stay hidden.
    Frames(2);
    EXPECT_FALSE(Find("Study/Key2")->ActiveSelf());
}

TEST_F(ClockTest, OnlyTheMarkOfTheSameNameCounts) {
    Hand("ArrowHour")->OnTriggerEnter2D(Mark("ArrowMinute"));
    EXPECT_EQ(clock->arrows, 0);
    // Leaving a foreign mark must not count down either, or the count would drop to -1.
    Hand("ArrowHour")->OnTriggerExit2D(Mark("ArrowMinute"));
    EXPECT_EQ(clock->arrows, 0);
}

TEST_F(ClockTest, LeavingIsJudgedByTheLastObjectThatEntered) {
    // Own mark entered, then the other hand's mark: leaving the own mark no longer counts down.
    Hand("ArrowHour")->OnTriggerEnter2D(Mark("ArrowHour"));
    Hand("ArrowHour")->OnTriggerEnter2D(Mark("ArrowMinute"));
    Hand("ArrowHour")->OnTriggerExit2D(Mark("ArrowHour"));
    EXPECT_EQ(clock->arrows, 1);
}

TEST_F(ClockTest, BothHandsOnTheirMarksRevealTheKey) {
    Hand("ArrowHour")->OnTriggerEnter2D(Mark("ArrowHour"));
    // One hand brings the count to 1, and a whole frame at that count must not solve the clock.
    Frames(1);
    EXPECT_FALSE(Solved());
    Hand("ArrowMinute")->OnTriggerEnter2D(Mark("ArrowMinute"));
    Frames(1);
    EXPECT_TRUE(Solved());
}

}  // namespace
