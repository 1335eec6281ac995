// The loading overlays: the bar's progress with long frames and pauses, the refused wait, and the interstitial
// overlay's close button that comes two seconds after its bar and goes when a new bar starts.
#include "monetization/ads/InterstitialLoadingUi.h"

#include "engine/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace {

// Here log is declared before engine, so it is constructed first and destroyed last, and a line
// written while the engine starts or stops can still be captured.
class LoadingUiTest : public ::testing::Test {
protected:
    template <typename T>
    T* MakeOverlay() {
        // The object is switched off before the component is added and its bar assigned. The
        // overlay therefore first becomes active inside StartLoadingAnim, when progress already
        // points at an image.
        engine::SceneObject* object = engine.GetWorld().CreateObject("Loading");
        object->SetActive(false);
        auto* overlay = object->AddComponent<T>();
        overlay->progress = engine.GetWorld().CreateObject("Bar", object)->AddComponent<engine::Image>();
        return overlay;
    }

    engine::LogCapture log;
    engine::Engine engine;
};

TEST_F(LoadingUiTest, LongFramesCountAQuarterSecondEachAndTheContinuationRunsFourFramesLater) {
    auto* overlay = MakeOverlay<LoadingUi>();
    // A long frame before the start must not count towards the wait: the first fill read below is
    // still 0.
    engine.Frame(2.0);
    int ended = 0;
    ASSERT_TRUE(overlay->StartLoadingAnim([&] { ++ended; }, 1));
    EXPECT_TRUE(overlay->Object().ActiveSelf());
    // With a wait of 1 s, each 2 s frame adds only 0.25, giving fills of 0, 0.25, 0.5 and 0.75.
    // The fourth frame completes the second and runs the continuation, so its fill is checked
    // separately.
    std::vector<float> fills{overlay->progress->fillAmount};
    for (int frame = 1; frame <= 4; ++frame) {
        EXPECT_EQ(ended, 0) << "frame " << frame;
        engine.Frame(2.0);
        if (frame < 4) fills.push_back(overlay->progress->fillAmount);
    }
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(fills, (std::vector<float>{0, 0.25f, 0.5f, 0.75f}));
    EXPECT_FLOAT_EQ(overlay->progress->fillAmount, 0.75f) << "the bar is not set full before the continuation";
    engine.Frame(2.0);
    EXPECT_EQ(ended, 1);
}

TEST_F(LoadingUiTest, AWaitThatIsNotPositiveIsRefusedWithTheOverlayLeftUp) {
    auto* overlay = MakeOverlay<LoadingUi>();
    bool ended = false;
    EXPECT_FALSE(overlay->StartLoadingAnim([&] { ended = true; }, 0));
    EXPECT_TRUE(log.Contains("Wait time should be a positive number! waitTime=0"));
    EXPECT_TRUE(overlay->Object().ActiveSelf());
    // These 300 frames make 5 s, enough to show that a refused continuation is dropped and not
    // merely delayed.
    for (int i = 0; i < 300; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(ended);
}

TEST_F(LoadingUiTest, TheBarStandsStillUntilEveryRequesterHasLetGo) {
    auto* overlay = MakeOverlay<LoadingUi>();
    // Only the addresses of a and b matter, since they identify the two requesters.
    const int a = 0, b = 0;
    overlay->Pause(&a);
    overlay->Pause(&b);
    overlay->Pause(&b);
    bool ended = false;
    overlay->StartLoadingAnim([&] { ended = true; }, 0.5f);
    // The pauses were set before the bar started and still hold it: 12 s pass against a wait of
    // 0.5 s.
    for (int i = 0; i < 120; ++i) engine.Frame(0.1);
    EXPECT_FALSE(ended);
    EXPECT_FLOAT_EQ(overlay->progress->fillAmount, 0);
    overlay->Unpause(&b);
    overlay->Unpause(&b);  // an absent requester changes nothing
    for (int i = 0; i < 20; ++i) engine.Frame(0.1);
    EXPECT_FALSE(ended) << "one requester still holds it";
    overlay->Unpause(&a);
    for (int i = 0; i < 6; ++i) engine.Frame(0.1);
    EXPECT_TRUE(ended);
}

TEST_F(LoadingUiTest, TheCloseButtonComesTwoRealSecondsAfterTheBarAndANewBarCancelsIt) {
    auto* overlay = MakeOverlay<InterstitialLoadingUi>();
    overlay->closeButton = engine.GetWorld().CreateObject("Close", &overlay->Object());
    int ended = 0, closed = 0;
    overlay->OnClosed = [&] { ++closed; };
    engine.GetClock().timeScale = 0;  // real time drives both the bar and the button
    // No wait is passed, so the default of 3 s applies. Frames of 0.2 s stay under the
    // quarter-second limit and count in full; the cap of 30 frames ends the loop if the
    // continuation never runs.
    EXPECT_TRUE(overlay->StartLoadingAnim([&] { ++ended; }));
    EXPECT_FALSE(overlay->closeButton->ActiveSelf());
    int frames = 0;
    while (ended == 0 && frames < 30) {
        engine.Frame(0.2);
        ++frames;
    }
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(frames, 15, 1) << "3 s of bar in frames of 0.2 s";
    for (int i = 0; i < 9; ++i) engine.Frame(0.2);
    EXPECT_FALSE(overlay->closeButton->ActiveSelf()) << "1.8 s after the continuation";
    // Two more frames bring the time since the continuation to 2.2 s, just past the button's
    // delay.
    engine.Frame(0.2);
    engine.Frame(0.2);
    EXPECT_TRUE(overlay->closeButton->ActiveSelf());

    overlay->StartLoadingAnim([&] { ++ended; }, 0.2f);
    EXPECT_FALSE(overlay->closeButton->ActiveSelf());
    for (int i = 0; i < 3; ++i) engine.Frame(0.1);  // the bar ends; a button sequence is pending
    EXPECT_EQ(ended, 2);
    // An empty continuation is accepted. The 4 s played next outlast the pending 2 s delay but not
    // this 10 s bar, so a button showing up could only come from the old sequence.
    overlay->StartLoadingAnim(nullptr, 10);
    for (int i = 0; i < 40; ++i) engine.Frame(0.1);
    EXPECT_FALSE(overlay->closeButton->ActiveSelf()) << "the pending button was cancelled by the new bar";

    overlay->OnCloseBtn();
    EXPECT_FALSE(overlay->Object().ActiveSelf());
    EXPECT_EQ(closed, 1);
    overlay->ResetToDefaults();
    overlay->Close();
    EXPECT_EQ(closed, 1) << "reset forgets the listener";
}

TEST_F(LoadingUiTest, TheInterstitialOverlayIsFoundInactiveAndForgottenWithItsScene) {
    EXPECT_EQ(InterstitialLoadingUi::Instance(), nullptr);
    // An object without the component gives the lookup something to pass over.
    engine.GetWorld().CreateObject("Other");
    auto* overlay = MakeOverlay<InterstitialLoadingUi>();
    EXPECT_EQ(InterstitialLoadingUi::Instance(), overlay);
    engine.GetWorld().Clear();
    EXPECT_EQ(InterstitialLoadingUi::Instance(), nullptr) << "no stale overlay after a scene load";
}

}  // namespace
