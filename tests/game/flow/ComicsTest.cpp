// The intro comic: steps reveal panels and texts, the fade takes ten frames, the last step and the timer go on to
// the house, and the comic turns its pages by itself when nobody taps.
#include "FlowFixture.h"

#include "engine/ui/Button.h"
#include "game/flow/BlackFieldsAlphaController.h"
#include "game/flow/ComicsController.h"
#include "game/flow/Level0.h"
#include "game/flow/TextAlphaController.h"

using namespace flowtest;

namespace {

// Covers start opaque and texts transparent, and the two lists are paired by index: step n
// uncovers Cover n and brings in Text n. With two pairs, the third step is the one that leaves the
// comic.
const char* COMIC = R"(
objects:
  - name: Intro
    components:
      - ComicsController: {blackFields: [Cover1, Cover2], textParts: [Text1, Text2], loadingScreen: Loading}
  - name: Cover1
    components: [{CanvasGroup: {alpha: 1}}, {BlackFieldsAlphaController: {}}]
  - name: Cover2
    components: [{CanvasGroup: {alpha: 1}}, {BlackFieldsAlphaController: {}}]
  - name: Text1
    components: [{CanvasGroup: {alpha: 0}}, {TextAlphaController: {}}]
  - name: Text2
    components: [{CanvasGroup: {alpha: 0}}, {TextAlphaController: {}}]
  - name: Loading
    active: false
)";

class Comics : public FlowTest {
protected:
    float Alpha(const char* name) { return Get<engine::CanvasGroup>(name)->alpha; }
    ComicsController* Comic() { return Get<ComicsController>("Intro"); }
};

// In hidingState 0 means at rest, 1 fading out and 2 fading in. No frame runs between the steps,
// so the states are seen exactly as MakeStep() set them.
TEST_F(Comics, EachStepRevealsThePanelAndItsTextThenTheHouseFollows) {
    Load(COMIC);
    Frames(1);
    ComicsController* comic = Comic();
    EXPECT_EQ(comic->step, 0);

    comic->MakeStep();
    EXPECT_EQ(comic->step, 1);
    EXPECT_EQ(Get<BlackFieldsAlphaController>("Cover1")->hidingState, 1);
    EXPECT_EQ(Get<TextAlphaController>("Text1")->hidingState, 2);
    EXPECT_EQ(Get<BlackFieldsAlphaController>("Cover2")->hidingState, 0);
    EXPECT_EQ(Get<TextAlphaController>("Text2")->hidingState, 0);

    comic->MakeStep();
    EXPECT_EQ(Get<BlackFieldsAlphaController>("Cover2")->hidingState, 1);
    EXPECT_EQ(Get<TextAlphaController>("Text2")->hidingState, 2);
    EXPECT_EQ(engine.PendingScene(), "");
    EXPECT_FALSE(world.Find("Loading", true)->ActiveSelf());

    // The step count stays at 2, as there is no third panel. The scene change is still pending
    // because no frame has run to carry it out.
    comic->MakeStep();  // past the last panel
    EXPECT_EQ(comic->step, 2);
    EXPECT_TRUE(world.Find("Loading", true)->ActiveSelf());
    EXPECT_EQ(engine.PendingScene(), "Level1");
}

TEST_F(Comics, AFullFadeTakesTenFramesEitherWay) {
    Load(COMIC);
    Frames(1);
    Comic()->MakeStep();
    // One frame moves alpha by 0.1, down for the cover and up for the text. The checks then follow
    // at 1, 1 + 8 = 9 and 9 + 1 = 10 frames.
    Frames(1);
    EXPECT_NEAR(Alpha("Cover1"), 0.9f, 1e-6);
    EXPECT_NEAR(Alpha("Text1"), 0.1f, 1e-6);
    Frames(8);
    EXPECT_GT(Alpha("Cover1"), 0.0f) << "nine frames are not a full fade";
    EXPECT_LT(Alpha("Text1"), 1.0f);
    Frames(1);
    // The comparison is exact on purpose: ten float steps of 0.1 need not add up to 1, so the fade
    // has to finish on the limit itself.
    EXPECT_EQ(Alpha("Cover1"), 0.0f);
    EXPECT_EQ(Alpha("Text1"), 1.0f);
    Frames(5);
    EXPECT_EQ(Alpha("Cover1"), 0.0f) << "a finished fade stays put";
    EXPECT_EQ(Alpha("Text1"), 1.0f);
    EXPECT_EQ(Alpha("Cover2"), 1.0f) << "untouched panels stay covered";

    Get<BlackFieldsAlphaController>("Cover1")->ShowObject();  // and back in
    Frames(10);
    EXPECT_EQ(Alpha("Cover1"), 1.0f);
}

TEST_F(Comics, ATapOnTheBoundControlSteps) {
    Load(COMIC);
    // A second Load() without Clear() adds to the same world, which lets the button's binding find
    // Intro from the first text.
    Load(R"(
objects:
  - name: TapCatcher
    components:
      - Button: {onClick: [{target: Intro, method: MakeStep}]}
)");
    Frames(1);
    Get<engine::Button>("TapCatcher")->Click();
    EXPECT_EQ(Comic()->step, 1);
}

TEST_F(Comics, IntroTimerLoadsTheHouse) {
    Load("objects:\n  - name: Intro\n    components:\n      - Level0: {secondFromNextScene: 3}\n");
    // After 120 frames, 2 s of the 3 have passed. The next 70 bring the total to about 3.17 s,
    // enough for the timer to run out and the stub Level1 to be loaded.
    Frames(2 * 60);
    EXPECT_EQ(engine.SceneName(), "");
    Frames(70);
    EXPECT_EQ(engine.SceneName(), "Level1");
}

// The shipped intro turns no page by itself: it waits for taps, and the scene's 20-second timer is its only way on.
TEST(ShippedIntro, WaitsForTapsUntilItsTimer) {
    // A plain engine without FlowTest leaves the assets root alone, so the real Level0 is loaded
    // and not a stub.
    engine::Engine engine;
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Level0", &error)) << error;
    auto* comic = engine.GetWorld().Find("Comics")->GetComponent<ComicsController>();
    ASSERT_NE(comic, nullptr);
    EXPECT_EQ(engine.GetWorld().Find("Comics")->GetComponent<Level0>()->secondFromNextScene, 20);
    // Checks each of the first 1140 frames, 19 s in all, and stops at the first one that requests
    // a scene.
    for (int f = 0; f < 19 * 60; ++f) {
        engine.Frame(1.0 / 60);
        ASSERT_EQ(engine.PendingScene(), "") << "frame " << f;
    }
    EXPECT_EQ(comic->step, 0);
    bool leaves = false;
    // Up to 75 more frames reach 20.25 s, a little past the timer. Either name counts, since the
    // change may be still pending or already done when Frame() returns.
    for (int f = 0; f < 75 && !leaves; ++f) {
        engine.Frame(1.0 / 60);
        leaves = engine.PendingScene() == "Level1" || engine.SceneName() == "Level1";
    }
    EXPECT_TRUE(leaves);
}

}  // namespace
