/*
 * Drives the fade between the house's views and checks where the camera ends up. A tap on a
 * CameraController, or a direct call of Black, gives DarkEffect a target; fixed steps raise its
 * darkness to about 1, the camera jumps, and further steps bring the darkness back to 0. Tests
 * therefore wait in two stages, for the jump and for the clear. Others cover the zoom that fits a
 * view to the screen, the corner buttons, and an interstitial that delays the start.
 */
#include "HouseFixture.h"

#include "engine/ui/Button.h"
#include "game/flow/HintController.h"

#include "game/house/CameraActive.h"
#include "game/house/CameraController.h"
#include "game/house/DarkEffect.h"
#include "game/house/ScreenMoverController.h"
#include "monetization/ads/AdvController.h"

using namespace housetest;

namespace {

// The camera stops half a unit to the right of a view's position: -0.5 gives x 0, 39.5 gives 40
// and 19.5 gives 20. The camera positions expected below come from this.
const char* VIEWS = R"(  - name: Hall
    position: [-0.5, 0]
    components:
      - ScreenMoverController: {backButton: Hall/Back, hintButton: Hall/Hint}
    children:
      - name: ToKitchen
        components:
          - BoxCollider2D: {size: [1, 1]}
          - CameraController: {nextScene: Kitchen}
      - name: Back
        scale: [0.5, 0.5, 1]
      - name: Hint
  - name: Kitchen
    position: [39.5, 0]
    components:
      - ScreenMoverController: {}
  - name: Lock
    position: [19.5, 30]
)";

class Passage : public HouseTest {
protected:
    void SetUp() override {
        Load(VIEWS);
        Frames(1);
    }
    DarkEffect* Fade() { return Get<DarkEffect>("Effector"); }
    // Fixed steps until the camera leaves (x, y), at most `limit`.
    int StepsUntilCameraMoves(int limit = 200) {
        const engine::Vector3 from = CameraAt();
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (!(CameraAt() == from)) return i;
        }
        return -1;
    }
    // The darkness is read after a step, not before, so a call made right after a tap doesn't take
    // the still clear screen for the end of the fade.
    int StepsUntilClear(int limit = 200) {
        for (int i = 1; i <= limit; ++i) {
            Steps(1);
            if (Fade()->color <= 0) return i;
        }
        return -1;
    }
};

// About 40 steps each way means the darkness changes by roughly 0.025 a step. At the jump black is
// already false while color is still near 1: it marks the darkening half only.
TEST_F(Passage, DarkensOverAboutFortyStepsJumpsToTheViewAndClears) {
    Tap("Hall/ToKitchen");
    std::vector<float> alphas;
    const int jump = StepsUntilCameraMoves();
    EXPECT_GE(jump, 40);
    EXPECT_LE(jump, 42);
    EXPECT_EQ(CameraAt(), (engine::Vector3{40.0f, 0.0f, -10.0f}));
    EXPECT_FALSE(Fade()->black);
    EXPECT_GE(Fade()->color, 0.99f);
    // The sprite's alpha follows the darkness, one step behind.
    EXPECT_GT(Get<engine::SpriteRenderer>("Effector")->color.a, 0.9f);
    const int clear = StepsUntilClear();
    EXPECT_GE(clear, 39);
    EXPECT_LE(clear, 42);
    // The fade stands in front of the new view.
    Frames(1);
    EXPECT_EQ(Find("Effector")->transform.Position(), (engine::Vector3{40.0f, 0.0f, DarkEffect::FADE_Z}));
}

// Ten steps are well short of the jump at about 40, so the camera has not moved yet when Lock
// takes Kitchen's place.
TEST_F(Passage, ANewTargetDuringThePassageReplacesTheOldOne) {
    Tap("Hall/ToKitchen");
    Steps(10);
    Fade()->Black(Find("Lock"), false);
    StepsUntilCameraMoves();
    EXPECT_EQ(CameraAt(), (engine::Vector3{20.0f, 30.0f, -10.0f}));
}

TEST_F(Passage, LockHidesTheBarAndLeavingItShowsTheBarAgain) {
    Fade()->Black(Find("Lock"), false);
    StepsUntilCameraMoves();
    EXPECT_FALSE(Find("Canvas")->ActiveSelf());
    // The previous fade has only just begun to clear here, so this also covers a passage started
    // from a dark screen.
    Fade()->Black(Find("Kitchen"), false);
    StepsUntilCameraMoves();
    EXPECT_TRUE(Find("Canvas")->ActiveSelf());
    EXPECT_EQ(CameraAt(), (engine::Vector3{40.0f, 0.0f, -10.0f}));
}

// activation counts the taps: it ends at 2, though only the first tap led to the kitchen. Lock is
// shown again before the second tap, otherwise finding it hidden would prove nothing about that
// tap.
TEST_F(Passage, OnceOnlyPassageMovesOnceButHidesItsObjectEveryTime) {
    auto* passage = Get<CameraController>("Hall/ToKitchen");
    passage->disableActivation = true;
    passage->disableObject = Find("Lock");
    Tap("Hall/ToKitchen");
    StepsUntilClear();
    EXPECT_EQ(CameraAt().x, 40.0f);
    // Back in the hall by another way; the second tap hides again but leads nowhere.
    Fade()->Black(Find("Hall"), false);
    StepsUntilClear();
    Find("Lock")->SetActive(true);
    Tap("Hall/ToKitchen");
    EXPECT_FALSE(Find("Lock")->ActiveSelf());
    EXPECT_EQ(passage->activation, 2);
    EXPECT_FALSE(Fade()->black);
    Steps(60);
    EXPECT_EQ(CameraAt().x, 0.0f);
}

TEST_F(Passage, CameraActiveOpensItsOverlayAndTakesTheHintLineAway) {
    Load(R"(  - name: Overlay
    active: false
  - name: Opener
    components:
      - CameraActive: {camera: Overlay}
  - name: HintLine
    components:
      - CanvasGroup: {alpha: 0}
      - HintController: {}
)", false);
    Frames(1);
    auto* line = Get<engine::CanvasGroup>("HintLine");
    Get<HintController>("HintLine")->ShowHint("The mechanism is complete.");
    EXPECT_EQ(line->alpha, 1.0f);
    Tap("Opener");
    EXPECT_TRUE(Find("Overlay")->ActiveSelf());
    EXPECT_EQ(line->alpha, 0.0f);
}

struct FitRow {
    int width, height;
    // The screen's aspect divided by 16:9, capped at 1: 1404 / 1080 = 1.3 and 1.3 * 9 / 16 =
    // 0.73125, while 2340x1080 is wider than 16:9 and stays at 1.
    float zoom;
};
void PrintTo(const FitRow& row, std::ostream* os) { *os << row.width << "x" << row.height; }

class ViewFit : public HouseTest, public ::testing::WithParamInterface<FitRow> {};

// The camera zooms so the view's 16:9 window is whole; the view itself keeps its world size.
TEST_P(ViewFit, ZoomsTheCameraNotTheView) {
    engine::Screen::Set(GetParam().width, GetParam().height);
    Load(VIEWS);
    Frames(1);
    EXPECT_EQ(Find("Hall")->transform.localScale, engine::Vector3::One());
    EXPECT_EQ(Find("Hall/Back")->transform.localScale, engine::Vector3::One());
    const engine::Camera* cam = engine::Camera::Main();
    EXPECT_NEAR(cam->zoom, GetParam().zoom, 1e-4);
    // The window's corners (camera centre +- 4.44, +- 2.5) are on screen.
    const engine::Vector3 c = cam->GetTransform().Position();
    // 2.5 * 16 / 9 is 4.444, so 4.44 lies just inside the window; the 1e-3 slack absorbs rounding
    // where the window touches the screen's edge.
    const engine::Vector3 lo = cam->WorldToViewportPoint({c.x - 4.44f, c.y - 2.5f, 0});
    const engine::Vector3 hi = cam->WorldToViewportPoint({c.x + 4.44f, c.y + 2.5f, 0});
    EXPECT_GE(lo.x, -1e-3f);
    EXPECT_GE(lo.y, -1e-3f);
    EXPECT_LE(hi.x, 1 + 1e-3f);
    EXPECT_LE(hi.y, 1 + 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Ratios, ViewFit,
                         ::testing::Values(FitRow{1000, 1000, 0.5625f}, FitRow{1024, 768, 0.75f},
                                           FitRow{1404, 1080, 0.73125f}, FitRow{1280, 720, 1.0f},
                                           FitRow{1920, 1080, 1.0f}, FitRow{2340, 1080, 1.0f},
                                           FitRow{2520, 1080, 1.0f}));

TEST_F(Passage, AResizedWindowIsFittedAgain) {
    Frames(1);
    engine::Screen::Set(1000, 1000);
    Frames(1);
    EXPECT_NEAR(engine::Camera::Main()->zoom, 0.5625f, 1e-4);
    engine::Screen::Set(1280, 720);
    Frames(1);
    EXPECT_EQ(engine::Camera::Main()->zoom, 1.0f);
}

TEST_F(Passage, ButtonsFollowTheTopCornersOfTheCurrentViewOnly) {
    Frames(1);
    const engine::Camera* cam = engine::Camera::Main();
    EXPECT_EQ(Find("Hall/Back")->transform.Position(), cam->ViewportToWorldPoint({0.1f, 0.8f, 1}));
    EXPECT_EQ(Find("Hall/Hint")->transform.Position(), cam->ViewportToWorldPoint({0.8f, 0.8f, 1}));
    EXPECT_EQ(Find("Hall/Back")->transform.Position().z, -9.0f);
    // Away from the hall the buttons stay where they were.
    const engine::Vector3 before = Find("Hall/Back")->transform.Position();
    Fade()->Black(Find("Kitchen"), false);
    StepsUntilCameraMoves();
    Frames(2);
    EXPECT_EQ(Find("Hall/Back")->transform.Position(), before);
}

}  // namespace

namespace {

// An ads facade that keeps the close callback until the test lets the ad close.
class HeldAd : public AdvController {
public:
    void ShowHideBanner(bool) override {}
    void ShowInterstitialWithLoading(std::function<void()> closeCallback) override {
        ++asked;
        pending = std::move(closeCallback);
    }
    bool RewardIsReady() override { return false; }
    void SetRewardAndCloseAdsWindow() override {}
    void Close() {
        // The callback is moved out and cleared before it runs, so a second Close does nothing and
        // a callback that asks for another ad keeps its new pending one. The explicit nullptr is
        // needed because a moved-from std::function has an unspecified value.
        auto c = std::move(pending);
        pending = nullptr;
        if (c) c();
    }
    int asked = 0;
    std::function<void()> pending;
};

class PassageWithAd : public Passage {
protected:
    HeldAd ad;
    void SetUp() override {
        Passage::SetUp();
        AdvController::instance = &ad;
        Get<CameraController>("Hall/ToKitchen")->showInter = true;
    }
    // instance points at a member of this fixture, so it is cleared before ad is destroyed.
    void TearDown() override { AdvController::instance = nullptr; }
};

TEST_F(PassageWithAd, StartsOnlyWhenTheInterstitialHasClosed) {
    Tap("Hall/ToKitchen");
    EXPECT_EQ(ad.asked, 1);
    // Sixty steps would be enough to darken and jump, so an unmoved camera shows that the passage
    // is really waiting for the ad.
    Steps(60);
    EXPECT_FALSE(Fade()->black);
    EXPECT_EQ(Fade()->color, 0.0f);
    EXPECT_EQ(CameraAt().x, 0.0f);
    ad.Close();
    EXPECT_TRUE(Fade()->black);
    StepsUntilCameraMoves();
    EXPECT_EQ(CameraAt().x, 40.0f);
}

// showInter is set on the hall's CameraController; calling Black directly goes past that
// component, so no ad is asked for and the fade starts at once.
TEST_F(PassageWithAd, APassageWithoutTheFlagSkipsTheAd) {
    Fade()->Black(Find("Kitchen"), false);
    EXPECT_EQ(ad.asked, 0);
    EXPECT_TRUE(Fade()->black);
}

TEST_F(PassageWithAd, AnAdClosingAfterTheSceneIsGoneDoesNothing) {
    Tap("Hall/ToKitchen");
    DarkEffect* gone = Fade();
    Find("Effector")->Destroy();
    Frames(1);
    ad.Close();
    EXPECT_FALSE(gone->black);  // its memory lasts until the scene unloads; the callback left it alone
}

}  // namespace
