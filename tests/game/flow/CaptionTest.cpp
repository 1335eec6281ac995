// Room captions and their shared three-second timer.
#include "FlowFixture.h"

#include "engine/ui/Text.h"
#include "game/flow/TextTimerController.h"
#include "game/flow/UIText.h"

using namespace flowtest;

namespace {

// Two views with captions; the camera stands on the bedroom (19.5 + 0.5, 0).
const char* HOUSE = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [20, 0, -10]
    components:
      - Camera: {}
  - name: Effector
    components:
      - TextTimerController: {textUI: Canvas/Caption}
  - name: Canvas
    children:
      - name: Caption
        active: false
        components:
          - Text: {}
  - name: Bedroom
    position: [19.5, 0, 0]
    components:
      - UIText: {textUI: Canvas/Caption, languageText: ["The door is locked.", "Дверь заперта."]}
  - name: Cellar
    position: [139.5, 0, 0]
    components:
      - UIText: {textUI: Canvas/Caption, languageText: ["Something was buried.", "Что-то закопали."],
                 specialEventBlocker: true}
)";

// Frames() advances 1/60 s per frame by default, so n * FPS frames stand for n seconds. This
// constant and that default have to change together, or every duration below shifts.
constexpr int FPS = 60;

class Captions : public FlowTest {
protected:
    // The caption object starts inactive and is hidden again later, so the lookup passes true to
    // find it in that state too. Without the flag the checks for a hidden caption would have no
    // object to ask.
    engine::SceneObject* Caption() { return world.Find("Caption", true); }
    std::string CaptionText() { return Caption()->GetComponent<engine::Text>()->text; }
    TextTimerController* Timer() { return Get<TextTimerController>("Effector"); }
    UIText* Room(const char* name) { return Get<UIText>(name); }
    // Takes the room's own position and adds the half unit by which the camera stands to its
    // right: 19.5 gives x = 20, the camera's starting place in HOUSE. The z of -10 is kept.
    void MoveCameraTo(float viewX, float viewY) {
        Find("MainCamera")->transform.SetPosition({viewX + 0.5f, viewY, -10});
    }
};

TEST_F(Captions, FirstVisitShowsTheCaptionForThreeSecondsAndRemembersIt) {
    Load(HOUSE);
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_EQ(CaptionText(), "The door is locked.");
    EXPECT_EQ(engine::Prefs::GetInt("The door is locked."), 1);
    EXPECT_TRUE(Timer()->timerActiveFlag);

    // With the first frame this makes 121 frames, about 2.02 s. The bound of 1.9 leaves room for
    // the frame on which counting starts.
    Frames(2 * FPS);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_GT(Timer()->textTimer, 1.9f);
    // The total is now 183 frames, or 3.05 s. The two extra frames keep the check clear of
    // rounding in the summed frame times.
    Frames(FPS + 2);
    EXPECT_FALSE(Caption()->ActiveSelf());
    EXPECT_FALSE(Timer()->timerActiveFlag);
    EXPECT_FALSE(Room("Bedroom")->Enabled());
    // The timer value is read one frame after the flag was seen to drop, so the controller has had
    // an update in its idle state.
    Frames(1);
    EXPECT_EQ(Timer()->textTimer, 0.0f) << "an idle timer stays at zero";
}

TEST_F(Captions, AVisitedRoomShowsNothingAndSwitchesOffAfterThreeSeconds) {
    // The entry has to exist before the first frame, because that is when the room under the
    // camera decides whether to show its caption.
    engine::Prefs::SetInt("The door is locked.", 1);
    Load(HOUSE);
    Frames(1);
    EXPECT_FALSE(Caption()->ActiveSelf());
    // The room counts the visit even though it shows nothing: appeared turns true, the component
    // is still enabled after 121 frames and is off after 183.
    EXPECT_TRUE(Room("Bedroom")->appeared);
    Frames(2 * FPS);
    EXPECT_TRUE(Room("Bedroom")->Enabled());
    Frames(FPS + 2);
    EXPECT_FALSE(Room("Bedroom")->Enabled());
    EXPECT_FALSE(Caption()->ActiveSelf());
}

TEST_F(Captions, ACaptionWaitsForItsRoom) {
    Load(HOUSE);
    // The camera goes to x = 60, while the rooms expect it at 20 and 140, so neither one reacts.
    MoveCameraTo(59.5f, 0);  // a view without a caption
    // A full caption's time passes elsewhere. The room must not use it up, so its caption still
    // appears on the first frame after the camera arrives.
    Frames(3 * FPS);
    EXPECT_FALSE(Caption()->ActiveSelf());
    EXPECT_FALSE(Room("Bedroom")->appeared);
    MoveCameraTo(19.5f, 0);
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_EQ(CaptionText(), "The door is locked.");
}

TEST_F(Captions, ABlockedCaptionShowsOnlyOnceClearedWhileInItsRoom) {
    Load(HOUSE);
    // Both rooms write to the same Canvas/Caption object. The bedroom's turn must be over first,
    // or its caption would still be active and spoil the check for the blocked one.
    Frames(4 * FPS);  // the bedroom caption comes and goes
    MoveCameraTo(139.5f, 0);
    Frames(2 * FPS);
    EXPECT_FALSE(Caption()->ActiveSelf()) << "blocked";
    MoveCameraTo(59.5f, 0);
    // The block is lifted while the camera is away, which tests the two conditions apart: first
    // the right room with the block on, then no block but the wrong room, and finally both
    // fulfilled.
    Room("Cellar")->specialEventBlocker = false;
    Frames(FPS);
    EXPECT_FALSE(Caption()->ActiveSelf()) << "cleared, but the player is elsewhere";
    MoveCameraTo(139.5f, 0);
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_EQ(CaptionText(), "Something was buried.");
    EXPECT_EQ(engine::Prefs::GetInt("Something was buried."), 1);
}

// The entry's name is the caption text itself, so the other language's caption has not been seen yet.
TEST_F(Captions, ACaptionSeenInEnglishShowsAgainInRussian) {
    Load(HOUSE);
    Frames(4 * FPS);
    EXPECT_EQ(engine::Prefs::GetInt("The door is locked."), 1);

    // Reload() rebuilds the objects but leaves the preferences store alone, so the new UIText
    // finds the entry written by the old one.
    Reload(HOUSE);  // the next visit of the scene, still English
    Frames(1);
    EXPECT_FALSE(Caption()->ActiveSelf());

    // Set before the reload so that the new objects start with it. The value 1 selects the second
    // entry of languageText.
    engine::Prefs::SetInt("Language", 1);
    Reload(HOUSE);
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_EQ(CaptionText(), "Дверь заперта.");
    EXPECT_EQ(engine::Prefs::GetInt("Дверь заперта."), 1);
}

TEST_F(Captions, TheRoomsOwnSwitchOffEndsItEvenWhenThePlayerLeavesEarly) {
    Load(HOUSE);
    Frames(FPS);
    MoveCameraTo(59.5f, 0);  // left after one second: the shared timer still hides the caption
    // Together with the first second this makes 182 frames, just over 3 s since the caption
    // appeared, though the camera spent two of them elsewhere.
    Frames(2 * FPS + 2);
    EXPECT_FALSE(Caption()->ActiveSelf());
    EXPECT_FALSE(Room("Bedroom")->Enabled());
    MoveCameraTo(19.5f, 0);
    Frames(5 * FPS);
    EXPECT_FALSE(Caption()->ActiveSelf()) << "a switched-off caption no longer reacts";
}

// The caption of "Room5Start" brings the jump scare with it, once.
TEST_F(Captions, EnteringRoom5StartShowsItsCaptionAndTheScareTogetherOnlyTheFirstTime) {
    const char* STAIRS = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [140, 0, -10]
    components:
      - Camera: {}
      - ScreamerController: {screamer: Scare}
  - name: Scare
    active: false
  - name: Effector
    components:
      - TextTimerController: {textUI: Canvas/Caption}
  - name: Canvas
    children:
      - name: Caption
        active: false
        components:
          - Text: {}
  - name: Room5Start
    position: [139.5, 0, 0]
    components:
      - UIText: {textUI: Canvas/Caption, languageText: ["Run.", "Беги."]}
  - name: Stairs
    position: [139.5, 30, 0]
    components:
      - UIText: {textUI: Canvas/Caption, languageText: ["Down.", "Вниз."]}
)";
    // The two rooms share x = 139.5 and lie 30 units apart in y, so the camera at (140, 0) stands
    // in Room5Start and not in Stairs.
    Load(STAIRS);
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_TRUE(world.Find("Scare", true)->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("ScreamerShown"), 1);
    Frames(5 * FPS);

    // The caption's entry and ScreamerShown both survive in the store, so the second visit brings
    // neither the caption nor the scare.
    Reload(STAIRS);
    Frames(1);
    EXPECT_FALSE(Caption()->ActiveSelf());
    EXPECT_FALSE(world.Find("Scare", true)->ActiveSelf());

    // Another room's first caption never brings the scare.
    store.DeleteAll();
    // With the store emptied, an old ScreamerShown entry cannot be what keeps the scare hidden;
    // the room has to be the reason.
    Reload(STAIRS);
    // The reload put the camera back at Room5Start. It must move up to Stairs before a frame runs,
    // or the wrong room would react first.
    Find("MainCamera")->transform.SetPosition({140, 30, -10});
    Frames(1);
    EXPECT_TRUE(Caption()->ActiveSelf());
    EXPECT_FALSE(world.Find("Scare", true)->ActiveSelf());
}

}  // namespace
