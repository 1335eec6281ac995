// The fading hint line and the sound setting at scene start.
#include "FlowFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/HintController.h"

using namespace flowtest;

namespace {

// The line starts transparent, and its text sits in a child object while the CanvasGroup and the
// controller share the parent.
const char* HINT = R"(
objects:
  - name: HintLine
    components:
      - CanvasGroup: {alpha: 0}
      - HintController: {}
    children:
      - name: Text
        components:
          - Text: {}
)";

class HintLine : public FlowTest {
protected:
    float Alpha() { return Get<engine::CanvasGroup>("HintLine")->alpha; }
};

TEST_F(HintLine, ShowHintWritesTheTextAndFadesOutOverAHundredFrames) {
    Load(HINT);
    // Loading alone sets the instance; no frame has run yet.
    ASSERT_EQ(HintController::instance, Get<HintController>("HintLine"));
    Frames(1);
    // The hint is at full opacity at once, then loses about 0.01 a frame: 0.5 after 50 frames and
    // roughly 0.01 after 99.
    HintController::instance->ShowHint("It's locked.");
    EXPECT_EQ(Get<engine::Text>("HintLine/Text")->text, "It's locked.");
    EXPECT_EQ(Alpha(), 1.0f);
    Frames(50);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    Frames(49);
    EXPECT_GT(Alpha(), 0.0f);
    // This reaches 101 frames. The one beyond a hundred absorbs the rounding of so many small
    // float steps.
    Frames(2);
    EXPECT_EQ(Alpha(), 0.0f);
    Frames(10);
    EXPECT_EQ(Alpha(), 0.0f) << "a faded line stays faded";
}

TEST_F(HintLine, ANewHintRestartsAtFullOpacity) {
    Load(HINT);
    Frames(1);
    HintController::instance->ShowHint("One part is in place.");
    // About 0.3 of the opacity is left here, so a return to 1 shows that the second call restarts
    // the fade.
    Frames(70);
    HintController::instance->ShowHint("The mechanism is complete.");
    EXPECT_EQ(Alpha(), 1.0f);
    EXPECT_EQ(Get<engine::Text>("HintLine/Text")->text, "The mechanism is complete.");
}

TEST_F(HintLine, TheInstanceGoesWithItsScene) {
    Load(HINT);
    EXPECT_NE(HintController::instance, nullptr);
    // Clearing the world must also reset the static pointer, or it would outlive the object it
    // points to.
    world.Clear();
    EXPECT_EQ(HintController::instance, nullptr);
}

const char* SOUNDS = R"(
objects:
  - name: Ambience
    components:
      - AudioSource: {volume: 0.8, loop: true}
      - SoundController: {}
  - name: Gunshot
    components:
      - AudioSource: {volume: 0.6}
)";

class SoundSetting : public FlowTest {};

TEST_F(SoundSetting, SoundOffMutesOnlySourcesCarryingTheController) {
    struct Row {
        int sound;
        float ambience;
    };
    // Of the three values only 1 mutes; 0 and 2 both leave the ambience at its own 0.8.
    for (const Row row : {Row{0, 0.8f}, Row{1, 0.0f}, Row{2, 0.8f}}) {
        // The order matters: the previous row's sources go first, then the setting is stored, and
        // only then are new sources loaded to read it at their start.
        world.Clear();
        engine::Prefs::SetInt("Sound", row.sound);
        Load(SOUNDS);
        Frames(1);
        EXPECT_EQ(Get<engine::AudioSource>("Ambience")->volume, row.ambience) << "Sound = " << row.sound;
        EXPECT_EQ(Get<engine::AudioSource>("Gunshot")->volume, 0.6f) << "Sound = " << row.sound;
    }
}

}  // namespace
