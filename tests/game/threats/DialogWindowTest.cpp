// The hint dialog on the real house overlay: the question, the "try later" notice without a rewarded ad, the
// rewarded path driven the way the ads facade drives it, the delayed hint picture and its animations, and the
// wiring of both house scenes.
#include "engine/render/Pixels.h"
#include "engine/platform/TempDir.h"

#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/core/Assets.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/house/ScreenMoverController.h"
#include "game/threats/DialogWindowController.h"
#include "game/threats/HintButton.h"
#include "monetization/ads/AdvController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// The ads facade as the dialog sees it: ready or not, and the hand-over it was asked for. Like the real one, the
// hand-over closes the dialog; the test then plays the reward callback itself.
class FakeAds : public AdvController {
public:
    bool ready = false;
    int handOvers = 0;
    void ShowHideBanner(bool) override {}
    void ShowInterstitialWithLoading(std::function<void()> closeCallback) override { closeCallback(); }
    bool RewardIsReady() override { return ready; }
    void SetRewardAndCloseAdsWindow() override {
        ++handOvers;
        DialogWindowController::Instance->CloseWindow();
    }
};

// The house frame with its camera on the view "Hall" (-0.5, 0), the real overlay, and two views: the hall's hint button
// carries a picture, the kitchen's none.
const char* SCENE = R"(objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5, backgroundColor: "#14161a"}
      - GameManager: {canvas: Canvas, firstScene: Hall, menuScreen: Canvas/MenuScreen}
      - DialogWindowController: {dialogWindow: Canvas/DialogWindow, hintDialogActiveFrame: Canvas/DialogWindow/DialogBack,
                                 hintImageObject: Canvas/DialogWindow/HintImage}
  - include: house/Overlay.yaml
  - name: Hall
    position: [-0.5, 0]
    components:
      - ScreenMoverController: {hintButton: Hall/HintButton}
    children:
      - name: HintButton
        components:
          - SpriteRenderer: {sprite: art/ui/hint, sortingOrder: 30}
          - BoxCollider2D: {size: [0.78, 0.78]}
          - HintButton: {hintPicture: art/house/hints/hall}
  - name: Kitchen
    position: [39.5, 0]
    children:
      - name: HintButton
        components:
          - BoxCollider2D: {size: [0.78, 0.78]}
          - HintButton: {}
)";

class DialogWindow : public ::testing::Test {
protected:
    DialogWindow() {
        engine::Screen::Set(1280, 720);
        engine::Prefs::Use(&store);
        engine::L10n::SetLanguage("en");
        AdvController::instance = nullptr;
        engine::SceneLoader::LoadText(engine.GetWorld(), SCENE, "scenes/DialogTest.yaml", engine::Assets::Root());
        Frames(2);
        dialog = DialogWindowController::Instance;
    }
    ~DialogWindow() override {
        AdvController::instance = nullptr;
        engine::Prefs::Use(nullptr);
    }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
    engine::SceneObject* Find(const std::string& path) { return engine.GetWorld().FindByPath(path); }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // A real tap at the centre of a UI element or, for a world object, where the camera shows it.
    void TapOn(const std::string& path) {
        engine::SceneObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        engine::Vector2 at;
        if (const auto rect = engine::Presentation::UiScreenRect(*o)) {
            at = {rect->x + rect->width / 2, rect->y + rect->height / 2};
        } else {
            const auto point = engine::Presentation::WorldScreenPoint(*o);
            ASSERT_TRUE(point) << path << " is not on screen";
            at = *point;
        }
        engine.GetInput().Tap(at);
        Frames(1);
    }
    FakeAds* InstallAds(bool ready) {
        engine::SceneObject* holder = engine.GetWorld().CreateObject("Ads");
        auto* ads = holder->AddComponent<FakeAds>();
        ads->ready = ready;
        AdvController::instance = ads;
        return ads;
    }
    std::string DialogText() { return Find("Canvas/DialogWindow/DialogBack/Text")->GetComponent<engine::Text>()->text; }
    engine::TweenScale& Grow(const std::string& path) { return *Find(path)->GetComponent<engine::TweenScale>(); }
    engine::TweenRotation& Turn(const std::string& path) { return *Find(path)->GetComponent<engine::TweenRotation>(); }
    void ExpectAsking() {
        EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack"));
        EXPECT_EQ(DialogText(), "Watch a short video to get a hint?");
        EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack/YesButton"));
        EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack/NoButton"));
        EXPECT_FALSE(Shown("Canvas/DialogWindow/DialogBack/OKButton"));
        EXPECT_FALSE(Shown("Canvas/DialogWindow/HintImage"));
    }
    // The facade's reward callback with true.
    void GrantReward() {
        dialog->ReOpen();
        dialog->ShowHintInvoke();
    }

    static constexpr const char* FRAME = "Canvas/DialogWindow/DialogBack";
    static constexpr const char* HINT = "Canvas/DialogWindow/HintImage";

    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Engine engine;
    engine::Presentation present{engine, {.headless = true}};
    DialogWindowController* dialog = nullptr;
};

TEST_F(DialogWindow, FindsItsPartsUnderTheDialogOnTheFirstFrame) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog, Find("MainCamera")->GetComponent<DialogWindowController>());
    EXPECT_EQ(dialog->dialogText, Find("Canvas/DialogWindow/DialogBack/Text")->GetComponent<engine::Text>());
    EXPECT_EQ(dialog->dialogYesButton, Find("Canvas/DialogWindow/DialogBack/YesButton"));
    EXPECT_EQ(dialog->dialogNoButton, Find("Canvas/DialogWindow/DialogBack/NoButton"));
    EXPECT_EQ(dialog->dialogOKButton, Find("Canvas/DialogWindow/DialogBack/OKButton"));
    EXPECT_EQ(dialog->hintImagePlace, Find(HINT)->GetComponent<engine::Image>());
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
}

TEST_F(DialogWindow, TheViewsHintButtonOpensTheQuestionWithItsPicture) {
    engine::LogCapture log;
    TapOn("Hall/HintButton");
    EXPECT_TRUE(log.Contains("OpenWindow"));
    ASSERT_TRUE(Shown("Canvas/DialogWindow"));
    ExpectAsking();
    ASSERT_NE(dialog->hintImage, nullptr);
    EXPECT_EQ(dialog->hintImage, Find("Hall/HintButton")->GetComponent<HintButton>()->hintPicture);
    // The dim takes the taps of the whole screen: the world below stays out of reach while the dialog is open.
    log.Clear();
    TapOn("Hall/HintButton");
    EXPECT_FALSE(log.Contains("OpenWindow"));
}

TEST_F(DialogWindow, NoClosesTheDialogWithoutAsking) {
    TapOn("Hall/HintButton");
    engine::LogCapture log;
    TapOn("Canvas/DialogWindow/DialogBack/NoButton");
    EXPECT_TRUE(log.Contains("CloseWindow"));
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
    EXPECT_TRUE(Find(FRAME)->ActiveSelf());  // ready for the next opening
}

// Without a facade (no ads module) a rewarded ad is never ready; a facade without a ready ad answers the same.
TEST_F(DialogWindow, YesWithoutARewardedAdSaysTryLaterAndOnlyOKCloses) {
    for (const bool withFacade : {false, true}) {
        SCOPED_TRACE(withFacade ? "facade without a ready ad" : "no facade");
        FakeAds* ads = withFacade ? InstallAds(false) : nullptr;
        TapOn("Hall/HintButton");
        TapOn("Canvas/DialogWindow/DialogBack/YesButton");
        EXPECT_EQ(DialogText(), "No video is available right now. Try again later.");
        EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack/OKButton"));
        EXPECT_FALSE(Shown("Canvas/DialogWindow/DialogBack/YesButton"));
        EXPECT_FALSE(Shown("Canvas/DialogWindow/DialogBack/NoButton"));
        EXPECT_TRUE(Shown(FRAME));
        if (ads) {
            EXPECT_EQ(ads->handOvers, 0);
        }
        TapOn("Canvas/DialogWindow/DialogBack/OKButton");
        EXPECT_FALSE(Shown("Canvas/DialogWindow"));
        // The notice is not remembered: the next opening asks again.
        TapOn("Hall/HintButton");
        ExpectAsking();
        TapOn("Canvas/DialogWindow/DialogBack/NoButton");
    }
}

TEST_F(DialogWindow, OpeningAgainRestartsTheQuestionFramesAnimation) {
    TapOn("Hall/HintButton");
    EXPECT_TRUE(Grow(FRAME).IsPlaying());
    EXPECT_TRUE(Turn(FRAME).IsPlaying());
    Frames(60);
    EXPECT_FALSE(Grow(FRAME).IsPlaying());
    EXPECT_EQ(Find(FRAME)->transform.localScale.x, 1.0f);
    EXPECT_EQ(Find(FRAME)->transform.LocalRotation(), 0.0f);
    TapOn("Canvas/DialogWindow/DialogBack/NoButton");

    // Reopened after the animation ended, and again while it is still running: each time from the first pose.
    for (const int framesBefore : {0, 3}) {
        SCOPED_TRACE(framesBefore);
        Frames(framesBefore);
        dialog->OpenWindow();
        EXPECT_EQ(Grow(FRAME).Factor(), 0.0f);
        EXPECT_EQ(Turn(FRAME).Factor(), 0.0f);
        EXPECT_EQ(Find(FRAME)->transform.localScale.x, Grow(FRAME).from.x);
        // Angles read back in [0, 360).
        EXPECT_NEAR(std::remainder(Find(FRAME)->transform.LocalRotation() - Turn(FRAME).from, 360.0f), 0, 1e-3);
        EXPECT_TRUE(Grow(FRAME).IsPlaying());
        EXPECT_TRUE(Turn(FRAME).IsPlaying());
    }
    Frames(60);
    EXPECT_EQ(Find(FRAME)->transform.localScale.x, 1.0f);
}

TEST_F(DialogWindow, AReadyAdHidesTheQuestionAndHandsOverToTheFacade) {
    FakeAds* ads = InstallAds(true);
    TapOn("Hall/HintButton");
    engine::LogCapture log;
    TapOn("Canvas/DialogWindow/DialogBack/YesButton");
    EXPECT_EQ(ads->handOvers, 1);
    EXPECT_TRUE(log.Contains("CloseWindow"));  // the facade closes the dialog while the ad plays
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
    // A refused reward (the callback with false) does nothing more: the dialog stays closed.
    Frames(60);
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
    EXPECT_FALSE(Find(HINT)->ActiveSelf());
}

TEST_F(DialogWindow, TheRewardReopensWithoutTheQuestionAndShowsTheHintHalfASecondLater) {
    InstallAds(true);
    TapOn("Hall/HintButton");
    TapOn("Canvas/DialogWindow/DialogBack/YesButton");
    GrantReward();
    EXPECT_TRUE(Shown("Canvas/DialogWindow"));
    EXPECT_FALSE(Shown(FRAME));
    EXPECT_FALSE(Shown(HINT));
    Frames(24);  // 0.4 s
    EXPECT_FALSE(Shown(HINT));
    Frames(7);  // past 0.5 s
    ASSERT_TRUE(Shown(HINT));
    EXPECT_FALSE(Shown(FRAME));
    auto* place = Find(HINT)->GetComponent<engine::Image>();
    EXPECT_EQ(place->overrideSprite, Find("Hall/HintButton")->GetComponent<HintButton>()->hintPicture);
    EXPECT_EQ(place->ShownSprite(), place->overrideSprite);
    // Both animations of the picture start from their first pose.
    EXPECT_TRUE(Grow(HINT).IsPlaying());
    EXPECT_TRUE(Turn(HINT).IsPlaying());
    EXPECT_LT(Find(HINT)->transform.localScale.x, 0.5f);
    Frames(60);
    EXPECT_EQ(Find(HINT)->transform.localScale.x, 1.0f);

    // A tap on the picture closes everything; no hint is remembered, so the next opening asks again.
    TapOn(HINT);
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
    EXPECT_FALSE(Find(HINT)->ActiveSelf());
    TapOn("Hall/HintButton");
    ExpectAsking();
}

TEST_F(DialogWindow, TheHintsOwnOKButtonClosesTheDialog) {
    dialog->hintImage = Find("Hall/HintButton")->GetComponent<HintButton>()->hintPicture;
    GrantReward();
    Frames(90);
    ASSERT_TRUE(Shown(HINT));
    TapOn("Canvas/DialogWindow/HintImage/HintOKButton");
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
}

TEST_F(DialogWindow, AHintStillWaitingIsDroppedWhenTheDialogCloses) {
    GrantReward();
    Frames(12);
    dialog->CloseWindow();
    Frames(60);
    EXPECT_FALSE(Find(HINT)->ActiveSelf());
    dialog->OpenWindow();
    Frames(60);
    ExpectAsking();
}

TEST_F(DialogWindow, AViewWithoutAHintShowsTheEmptyCard) {
    // A view with a hint first, so that a left-over picture would show.
    dialog->hintImage = Find("Hall/HintButton")->GetComponent<HintButton>()->hintPicture;
    dialog->ShowHint();
    dialog->CloseWindow();
    engine::Engine::DeliverTap(*Find("Kitchen/HintButton"));
    EXPECT_EQ(dialog->hintImage, nullptr);
    GrantReward();
    Frames(40);
    auto* place = Find(HINT)->GetComponent<engine::Image>();
    ASSERT_TRUE(Shown(HINT));
    EXPECT_EQ(place->overrideSprite, nullptr);
    ASSERT_NE(place->ShownSprite(), nullptr);
    EXPECT_EQ(place->ShownSprite()->path.rfind("art/ui/hint_empty", 0), 0u) << place->ShownSprite()->path;
}

// What the player sees: the dim alone while the hint waits, then the key rack's close-up in the middle.
TEST_F(DialogWindow, TheHintPictureIsDrawnOverTheDim) {
    engine::testing::TempDir dir;
    dialog->hintImage = Find("Hall/HintButton")->GetComponent<HintButton>()->hintPicture;
    GrantReward();
    Frames(1);
    const std::string waiting = (dir / "waiting.png").string(), shown = (dir / "shown.png").string();
    ASSERT_TRUE(present.Screenshot(waiting));
    Frames(60);
    ASSERT_TRUE(present.Screenshot(shown));
    const engine::testing::Pixels before(waiting), after(shown);
    ASSERT_TRUE(before.Ok() && after.Ok());
    // The card's pale hands and map lie below the middle; the dark room under the dim has nothing that bright.
    EXPECT_EQ(before.CountBright(200, 150, 1080, 560), 0);
    EXPECT_GT(after.CountBright(200, 150, 1080, 560), 500);
}

// The real house scenes: every view's hint button carries a picture, and the dialog is wired on the camera.
class HouseDialogs : public ::testing::TestWithParam<const char*> {
protected:
    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Engine engine;
};

TEST_P(HouseDialogs, EveryHintButtonHasAPictureAndTheCameraHasTheDialog) {
    engine::Screen::Set(1280, 720);
    engine::Prefs::Use(&store);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    engine.Frame(1.0 / 60);
    auto* dialog = engine.GetWorld().Find("MainCamera")->GetComponent<DialogWindowController>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(DialogWindowController::Instance, dialog);
    EXPECT_NE(dialog->dialogText, nullptr);
    EXPECT_NE(dialog->dialogYesButton, nullptr);
    EXPECT_NE(dialog->dialogNoButton, nullptr);
    EXPECT_NE(dialog->dialogOKButton, nullptr);
    EXPECT_NE(dialog->hintImagePlace, nullptr);
    EXPECT_FALSE(dialog->dialogWindow->ActiveSelf());
    int views = 0;
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
        for (ScreenMoverController* frame : engine.GetWorld().Root(i)->GetComponentsInChildren<ScreenMoverController>(true)) {
            if (!frame->hintButton) continue;
            ++views;
            auto* button = frame->hintButton->GetComponent<HintButton>();
            ASSERT_NE(button, nullptr) << frame->Object().Path();
            EXPECT_NE(button->hintPicture, nullptr) << frame->Object().Path();
        }
    EXPECT_GE(views, 3);
    engine::Prefs::Use(nullptr);
}

// Each view's hint is a picture of its own, drawn for that view: it carries the name of the view's background
// (views/hall.svg -> hints/hall.svg), so a hint copied to the wrong view or shared by two views shows here.
TEST_P(HouseDialogs, EachViewHasItsOwnHintNamedAfterItsBackground) {
    engine::Screen::Set(1280, 720);
    engine::Prefs::Use(&store);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    std::set<std::string> seen;
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
        for (ScreenMoverController* frame : engine.GetWorld().Root(i)->GetComponentsInChildren<ScreenMoverController>(true)) {
            if (!frame->hintButton) continue;
            const std::string view = frame->Object().Path();
            engine::SceneObject* background = frame->Object().FindChild("Background");
            ASSERT_NE(background, nullptr) << view;
            const std::string art = background->GetComponent<engine::SpriteRenderer>()->sprite->path;
            ASSERT_EQ(art.rfind("art/house/views/", 0), 0u) << view << ": " << art;
            const auto& hint = frame->hintButton->GetComponent<HintButton>()->hintPicture;
            ASSERT_NE(hint, nullptr) << view;
            EXPECT_EQ(hint->path, "art/house/hints/" + art.substr(std::string("art/house/views/").size())) << view;
            EXPECT_TRUE(seen.insert(hint->path).second) << view << " shares " << hint->path;
            // The hint fills the dialog's picture place (880 x 480) without a letterbox.
            EXPECT_EQ(hint->width, 880) << view;
            EXPECT_EQ(hint->height, 480) << view;
        }
    EXPECT_EQ(seen.size(), std::string(GetParam()) == "Level1" ? 9u : 3u);
    engine::Prefs::Use(nullptr);
}

// The player's path through the real dialog for every view: the view's hint button, a granted reward, and its
// picture drawn where the dialog shows hints.
TEST_P(HouseDialogs, EveryViewsHintIsDrawnInTheDialogAfterTheReward) {
    engine::Screen::Set(1280, 720);
    engine::Prefs::Use(&store);
    engine::Presentation present{engine, {.headless = true}};
    engine::testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    engine.Frame(1.0 / 60);
    auto* dialog = DialogWindowController::Instance;
    ASSERT_NE(dialog, nullptr);
    std::vector<ScreenMoverController*> frames;
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
        for (ScreenMoverController* frame : engine.GetWorld().Root(i)->GetComponentsInChildren<ScreenMoverController>(true))
            if (frame->hintButton) frames.push_back(frame);
    ASSERT_FALSE(frames.empty());
    for (ScreenMoverController* frame : frames) {
        const std::string view = frame->Object().Path();
        SCOPED_TRACE(view);
        engine::Engine::DeliverTap(*frame->hintButton);
        ASSERT_TRUE(dialog->dialogWindow->ActiveInHierarchy());
        dialog->ReOpen();
        dialog->ShowHintInvoke();
        for (int f = 0; f < 60; ++f) engine.Frame(1.0 / 60);
        auto* place = dialog->hintImagePlace;
        ASSERT_TRUE(place->Object().ActiveInHierarchy());
        EXPECT_EQ(place->ShownSprite(), frame->hintButton->GetComponent<HintButton>()->hintPicture);
        const std::string shot = (dir / "hint.png").string();
        ASSERT_TRUE(present.Screenshot(shot));
        const engine::testing::Pixels pixels(shot);
        ASSERT_TRUE(pixels.Ok());
        // The picture's place on the 1280 x 720 canvas is x 200..1080, y 80..560; the dim around it stays dark
        // and the picture itself brings its pale and lit strokes.
        EXPECT_GT(pixels.CountBright(200, 80, 1080, 560, 150), 2000);
        EXPECT_EQ(pixels.CountBright(0, 0, 180, 720, 150), 0);
        dialog->OKButton();
        EXPECT_FALSE(dialog->dialogWindow->ActiveInHierarchy());
    }
    engine::Prefs::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HouseDialogs, ::testing::Values("Level1", "Level2"));

}  // namespace
