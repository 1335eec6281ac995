// The hint dialog on the real house overlay: the question, the "try later" notice without a rewarded ad, the
// rewarded path driven the way the ads facade and the ads service drive it (the game muted while the ad plays),
// a room's hint in steps and levels kept in the store, an ad that ends without a reward, the delayed hint card and
// its animations, and the wiring of both house scenes.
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
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/audio/AudioSource.h"
#include "game/house/Item.h"
#include "game/house/ScreenMoverController.h"
#include "game/threats/DialogWindowController.h"
#include "game/threats/HintButton.h"
#include "game/threats/HintSteps.h"
#include "monetization/ads/AdvController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <vector>

namespace {

// The ads facade as the dialog sees it: ready or not, and the hand-over it was asked for. Like the real one, the
// hand-over closes the dialog, and the ad it starts holds the game muted as the ads service does; the test then
// plays the end of the ad itself.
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
        engine::Audio::SetPaused(true);
    }
};

// The house frame with its camera on the view "Hall" (-0.5, 0), the real overlay, and three views: the hall is a room
// with steps (its stone lies on the floor), the attic has none and its hint button carries a picture, the loft has
// neither.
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
      - name: Stone
        position: [1, -1]
  - name: Attic
    position: [39.5, 0]
    children:
      - name: HintButton
        components:
          - BoxCollider2D: {size: [0.78, 0.78]}
          - HintButton: {hintPicture: art/house/hints/hall}
  - name: Loft
    position: [59.5, 0]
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
        engine::Audio::SetPaused(false);
        engine::Prefs::Use(nullptr);
    }

    void Frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) engine.Frame(dt);
    }
public:
    engine::SceneObject* Find(const std::string& path) { return engine.GetWorld().FindByPath(path); }
    // Where the bar keeps an item it holds.
    void Park(const std::string& path) { Find(path)->transform.SetPosition(Item::PARKED); }

protected:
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
    // The end of a watched ad as the service and the facade play it: the sound back, then the reward callback.
    void GrantReward() {
        engine::Audio::SetPaused(false);
        dialog->ReOpen();
        dialog->ShowHintInvoke();
    }
    // Yes with a ready ad, watched to the end.
    void AskAndGrant(FakeAds* ads) {
        ads->ready = true;
        dialog->YesButton();
        GrantReward();
    }
    // The hint line's text and whether it is on screen.
    std::string HintLine() { return Find("Canvas/HintLine/Text")->GetComponent<engine::Text>()->text; }
    float OkX() {
        return Find(std::string(HINT) + "/HintOKButton")->GetComponent<engine::RectTransform>()->anchoredPosition.x;
    }
    std::string CardText(const char* child) {
        return Find(std::string(HINT) + "/" + child)->GetComponent<engine::Text>()->text;
    }

    static constexpr const char* FRAME = "Canvas/DialogWindow/DialogBack";
    static constexpr const char* HINT = "Canvas/DialogWindow/HintImage";
    static constexpr const char* MORE = "Canvas/DialogWindow/HintImage/HintMoreButton";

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
    EXPECT_EQ(dialog->hintLevelText, Find(std::string(HINT) + "/HintLevel")->GetComponent<engine::Text>());
    EXPECT_EQ(dialog->hintStepText, Find(std::string(HINT) + "/HintStepText")->GetComponent<engine::Text>());
    EXPECT_EQ(dialog->hintMoreButton, Find(MORE));
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
}

TEST_F(DialogWindow, TheViewsHintButtonOpensTheQuestionForItsRoom) {
    engine::LogCapture log;
    TapOn("Hall/HintButton");
    EXPECT_TRUE(log.Contains("OpenWindow"));
    ASSERT_TRUE(Shown("Canvas/DialogWindow"));
    ExpectAsking();
    EXPECT_EQ(dialog->hintRoom, "Hall");
    ASSERT_NE(dialog->CurrentStep(), nullptr);
    EXPECT_STREQ(dialog->CurrentStep()->name, "HintHallStone");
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

// An ad that ends without its reward: closed early (the service's callback with false, which the facade passes on
// to no one), or released by a touch after its close never came (no callback at all). Both look the same to the
// dialog: the game's sound comes back and no reward does. The dialog stays closed and says so in the hint line; a
// reward reported afterwards (the network's late close) opens nothing and pays for nothing.
TEST_F(DialogWindow, AnAdThatEndsWithoutTheRewardSaysSoAndALateRewardChangesNothing) {
    for (const bool lateReward : {false, true}) {
        SCOPED_TRACE(lateReward ? "then a late reward" : "no answer after");
        FakeAds* ads = InstallAds(true);
        Find("Canvas/HintLine/Text")->GetComponent<engine::Text>()->text.clear();
        TapOn("Hall/HintButton");
        engine::LogCapture log;
        TapOn("Canvas/DialogWindow/DialogBack/YesButton");
        EXPECT_EQ(ads->handOvers, 1);
        EXPECT_TRUE(log.Contains("CloseWindow"));  // the facade closes the dialog while the ad plays
        EXPECT_FALSE(Shown("Canvas/DialogWindow"));
        Frames(30);
        EXPECT_TRUE(dialog->AwaitingReward()) << "the ad still plays";
        EXPECT_NE(HintLine(), "The video was closed before its end: no hint this time.");
        engine::Audio::SetPaused(false);
        Frames(1);
        EXPECT_FALSE(dialog->AwaitingReward());
        EXPECT_EQ(HintLine(), "The video was closed before its end: no hint this time.");
        EXPECT_GT(Find("Canvas/HintLine")->GetComponent<engine::CanvasGroup>()->alpha, 0.9f);
        if (lateReward) {
            dialog->ReOpen();
            dialog->ShowHintInvoke();
        }
        Frames(60);
        EXPECT_FALSE(Shown("Canvas/DialogWindow"));
        EXPECT_FALSE(Find(HINT)->ActiveSelf());
        EXPECT_EQ(engine::Prefs::GetInt("HintHallStone"), 0);
        // The next opening asks again, as nothing was paid for.
        TapOn("Hall/HintButton");
        ExpectAsking();
        TapOn("Canvas/DialogWindow/DialogBack/NoButton");
        engine.GetWorld().Find("Ads")->Destroy();
        Frames(1);
    }
}

TEST_F(DialogWindow, EachWatchedAdPaysOneMoreLevelAndPaidLevelsComeBackForFree) {
    FakeAds* ads = InstallAds(true);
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
    // The step in words on the bare card: its nudge only, and the way to the next level.
    EXPECT_EQ(Find(HINT)->GetComponent<engine::Image>()->overrideSprite, nullptr);
    EXPECT_EQ(CardText("HintLevel"), "Hint 1 of 3");
    EXPECT_EQ(CardText("HintStepText"), "1. Something loose lies on the floor of this hall.");
    EXPECT_TRUE(Shown(MORE));
    EXPECT_LT(OkX(), 0) << "OK stands beside the next level's button";
    EXPECT_EQ(engine::Prefs::GetInt("HintHallStone"), 1);
    // Both animations of the card start from their first pose.
    EXPECT_TRUE(Grow(HINT).IsPlaying());
    EXPECT_TRUE(Turn(HINT).IsPlaying());
    Frames(60);
    TapOn(HINT);
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));

    // Opened again: the paid level at once, without the question and without an ad.
    TapOn("Hall/HintButton");
    EXPECT_TRUE(Shown(HINT));
    EXPECT_FALSE(Shown(FRAME));
    EXPECT_EQ(CardText("HintStepText"), "1. Something loose lies on the floor of this hall.");
    EXPECT_EQ(ads->handOvers, 1);

    // The next level is another ad; the card then shows every level paid for.
    Frames(30);
    TapOn(MORE);
    EXPECT_EQ(ads->handOvers, 2);
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
    GrantReward();
    Frames(40);
    EXPECT_EQ(CardText("HintLevel"), "Hint 2 of 3");
    EXPECT_EQ(CardText("HintStepText"),
              "1. Something loose lies on the floor of this hall.\n\n2. Pick up the stone. Three more like it lie in "
              "the kitchen, the corridor and the bathroom.");
    Frames(30);
    TapOn(MORE);
    GrantReward();
    Frames(40);
    EXPECT_EQ(CardText("HintLevel"), "Hint 3 of 3");
    EXPECT_NE(CardText("HintStepText").find("3. Tap the stone here to take it"), std::string::npos);
    EXPECT_FALSE(Shown(MORE)) << "three levels at most";
    EXPECT_EQ(OkX(), 0) << "OK alone, in the middle";
    EXPECT_EQ(engine::Prefs::GetInt("HintHallStone"), 3);
    EXPECT_EQ(ads->handOvers, 3);
}

// The next level asked for from the card while no ad is ready: the "try later" notice, nothing paid.
TEST_F(DialogWindow, TheNextLevelWithoutAReadyAdSaysTryLater) {
    engine::Prefs::SetInt("HintHallStone", 1);
    FakeAds* ads = InstallAds(false);
    TapOn("Hall/HintButton");
    ASSERT_TRUE(Shown(MORE));
    Frames(30);
    TapOn(MORE);
    EXPECT_EQ(ads->handOvers, 0);
    EXPECT_FALSE(Shown(HINT));
    EXPECT_EQ(DialogText(), "No video is available right now. Try again later.");
    EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack/OKButton"));
    EXPECT_EQ(engine::Prefs::GetInt("HintHallStone"), 1);
}

// The hint follows the room: its first step not yet done, each with levels of its own; a room with every step done
// says so, with OK only and no ad.
TEST_F(DialogWindow, TheHintIsForTheRoomsNextStepNotYetDone) {
    struct Case {
        const char* what;
        std::function<void(DialogWindow&)> act;
        const char* step;  // none: every step done
    };
    const std::vector<Case> cases = {
        {"a new game", [](DialogWindow&) {}, "HintHallStone"},
        {"the stone in the bar", [](DialogWindow& t) { t.Park("Hall/Stone"); }, "HintHallMap"},
        {"the map taken", [](DialogWindow&) { engine::Prefs::SetInt("HouseMap", 1); }, "HintHallWall"},
        {"one stone set into the wall", [](DialogWindow&) { engine::Prefs::SetInt("Stones", 1); }, "HintHallWall"},
        {"the wall done", [](DialogWindow&) { engine::Prefs::SetInt("Stones", 2); }, "HintHallKey"},
        {"the key taken, not yet used", [](DialogWindow&) { engine::Prefs::SetInt("Key1", 1); }, "HintHallKey"},
        {"the study door opened", [](DialogWindow&) { engine::Prefs::SetInt("Key1", 2); }, nullptr},
    };
    FakeAds* ads = InstallAds(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.act(*this);
        TapOn("Hall/HintButton");
        if (c.step) {
            ASSERT_NE(dialog->CurrentStep(), nullptr);
            EXPECT_STREQ(dialog->CurrentStep()->name, c.step);
            ExpectAsking();
        } else {
            EXPECT_EQ(dialog->CurrentStep(), nullptr);
            EXPECT_EQ(DialogText(), "Nothing is left to do in this room. Look in the others.");
            EXPECT_TRUE(Shown("Canvas/DialogWindow/DialogBack/OKButton"));
            EXPECT_FALSE(Shown("Canvas/DialogWindow/DialogBack/YesButton"));
        }
        dialog->CloseWindow();
    }
    EXPECT_EQ(ads->handOvers, 0);
    // A stone hidden in the room (set into the wall) counts as gone too.
    engine::Prefs::DeleteAll();
    Find("Hall/Stone")->transform.SetPosition({1, -1, 0});
    Find("Hall/Stone")->SetActive(false);
    TapOn("Hall/HintButton");
    EXPECT_STREQ(dialog->CurrentStep()->name, "HintHallMap");
}

// What was paid for lives in the store: the house scene loaded anew (a restart, or "Continue") shows it for free.
TEST_F(DialogWindow, PaidLevelsSurviveASceneLoad) {
    TapOn("Hall/HintButton");
    AskAndGrant(InstallAds(true));
    Frames(40);
    ASSERT_EQ(engine::Prefs::GetInt("HintHallStone"), 1);
    engine.GetWorld().Clear();
    engine::SceneLoader::LoadText(engine.GetWorld(), SCENE, "scenes/DialogTest.yaml", engine::Assets::Root());
    Frames(2);
    dialog = DialogWindowController::Instance;
    AdvController::instance = nullptr;  // no ads at all after the restart
    TapOn("Hall/HintButton");
    EXPECT_TRUE(Shown(HINT));
    EXPECT_EQ(CardText("HintStepText"), "1. Something loose lies on the floor of this hall.");
}

// A stored level beyond the three (a damaged or hand-edited store) shows the three and asks for no more.
TEST_F(DialogWindow, AStoredLevelOutOfRangeCountsAsTheNearestEnd) {
    for (const int stored : {7, -2}) {
        SCOPED_TRACE(stored);
        engine::Prefs::SetInt("HintHallStone", stored);
        TapOn("Hall/HintButton");
        if (stored > 0) {
            EXPECT_EQ(CardText("HintLevel"), "Hint 3 of 3");
            EXPECT_FALSE(Shown(MORE));
        } else {
            ExpectAsking();
        }
        dialog->CloseWindow();
    }
}

TEST_F(DialogWindow, AViewWithoutStepsShowsItsPictureAfterTheReward) {
    engine::Engine::DeliverTap(*Find("Attic/HintButton"));
    EXPECT_EQ(dialog->CurrentStep(), nullptr);
    ExpectAsking();
    AskAndGrant(InstallAds(true));
    Frames(40);
    ASSERT_TRUE(Shown(HINT));
    auto* place = Find(HINT)->GetComponent<engine::Image>();
    EXPECT_EQ(place->overrideSprite, Find("Attic/HintButton")->GetComponent<HintButton>()->hintPicture);
    EXPECT_EQ(place->ShownSprite(), place->overrideSprite);
    EXPECT_EQ(CardText("HintStepText"), "");
    EXPECT_FALSE(Shown(MORE));
    // Nothing is remembered for a picture: the next opening asks again.
    TapOn(HINT);
    engine::Engine::DeliverTap(*Find("Attic/HintButton"));
    ExpectAsking();
}

TEST_F(DialogWindow, TheHintsOwnOKButtonClosesTheDialog) {
    TapOn("Hall/HintButton");
    AskAndGrant(InstallAds(true));
    Frames(90);
    ASSERT_TRUE(Shown(HINT));
    TapOn("Canvas/DialogWindow/HintImage/HintOKButton");
    EXPECT_FALSE(Shown("Canvas/DialogWindow"));
}

TEST_F(DialogWindow, AHintStillWaitingIsDroppedWhenTheDialogCloses) {
    TapOn("Hall/HintButton");
    AskAndGrant(InstallAds(true));
    Frames(12);
    dialog->CloseWindow();
    Frames(60);
    EXPECT_FALSE(Find(HINT)->ActiveSelf());
    // Paid for all the same: the next opening shows it.
    TapOn("Hall/HintButton");
    EXPECT_TRUE(Shown(HINT));
}

TEST_F(DialogWindow, AViewWithoutAHintShowsTheEmptyCard) {
    // A view with a picture first, so that a left-over picture would show.
    engine::Engine::DeliverTap(*Find("Attic/HintButton"));
    dialog->ShowHint();
    dialog->CloseWindow();
    engine::Engine::DeliverTap(*Find("Loft/HintButton"));
    EXPECT_EQ(dialog->hintImage, nullptr);
    AskAndGrant(InstallAds(true));
    Frames(40);
    auto* place = Find(HINT)->GetComponent<engine::Image>();
    ASSERT_TRUE(Shown(HINT));
    EXPECT_EQ(place->overrideSprite, nullptr);
    ASSERT_NE(place->ShownSprite(), nullptr);
    EXPECT_EQ(place->ShownSprite()->path.rfind("art/ui/hint_empty", 0), 0u) << place->ShownSprite()->path;
}

// What the player sees: the dim alone while the hint waits, then the picture in the middle.
TEST_F(DialogWindow, TheHintPictureIsDrawnOverTheDim) {
    engine::testing::TempDir dir;
    engine::Engine::DeliverTap(*Find("Attic/HintButton"));
    AskAndGrant(InstallAds(true));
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

// The player's path through the real dialog for every view of a new game: the view's hint button, a watched ad, and
// the first level of the room's first step drawn in words on the card.
TEST_P(HouseDialogs, EveryViewsFirstStepIsDrawnOnTheCardAfterTheReward) {
    engine::Screen::Set(1280, 720);
    engine::Prefs::Use(&store);
    engine::L10n::SetLanguage("en");
    engine::Presentation present{engine, {.headless = true}};
    engine::testing::TempDir dir;
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(GetParam(), &error)) << error;
    engine.Frame(1.0 / 60);
    auto* dialog = DialogWindowController::Instance;
    ASSERT_NE(dialog, nullptr);
    auto* ads = engine.GetWorld().CreateObject("Ads")->AddComponent<FakeAds>();
    ads->ready = true;
    AdvController::instance = ads;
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
        const HintStep* step = dialog->CurrentStep();
        ASSERT_NE(step, nullptr) << "every room of a new game has a step to hint at";
        dialog->YesButton();
        engine::Audio::SetPaused(false);
        dialog->ReOpen();
        dialog->ShowHintInvoke();
        for (int f = 0; f < 60; ++f) engine.Frame(1.0 / 60);
        ASSERT_TRUE(dialog->hintImagePlace->Object().ActiveInHierarchy());
        EXPECT_EQ(dialog->hintStepText->text, "1. " + HintSteps::Text(*step, 1));
        const std::string shot = (dir / "hint.png").string();
        ASSERT_TRUE(present.Screenshot(shot));
        const engine::testing::Pixels pixels(shot);
        ASSERT_TRUE(pixels.Ok());
        // The card's place on the 1280 x 720 canvas is x 200..1080, y 80..560: its pale words show there, and the
        // dim around it stays dark.
        EXPECT_GT(pixels.CountBright(200, 80, 1080, 560, 150), 300);
        EXPECT_EQ(pixels.CountBright(0, 0, 180, 720, 150), 0);
        dialog->OKButton();
        EXPECT_FALSE(dialog->dialogWindow->ActiveInHierarchy());
    }
    AdvController::instance = nullptr;
    engine::Prefs::Use(nullptr);
}

// Every step belongs to a view with a hint button in one of the house scenes, and speaks all three levels in both
// languages (a missing text would show its own name).
TEST(HintStepsTable, EveryStepIsAViewsAndHasEveryLevelInBothLanguages) {
    engine::PreferencesStore store{std::filesystem::path(":memory:")};
    engine::Prefs::Use(&store);
    std::set<std::string> rooms;
    for (const char* scene : {"Level1", "Level2"}) {
        engine::Engine engine;
        engine::Screen::Set(1280, 720);
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow(scene, &error)) << error;
        for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i)
            for (ScreenMoverController* frame : engine.GetWorld().Root(i)->GetComponentsInChildren<ScreenMoverController>(true))
                if (frame->hintButton) rooms.insert(frame->Object().name);
    }
    std::set<std::string> names;
    for (const HintStep& step : HintSteps::All()) {
        SCOPED_TRACE(step.name);
        EXPECT_TRUE(rooms.count(step.room)) << step.room << " has no hint button";
        EXPECT_TRUE(names.insert(step.name).second) << "two steps share a store entry";
        for (const char* language : {"en", "ru"}) {
            engine::L10n::SetLanguage(language);
            for (int level = 1; level <= HintSteps::LEVELS; ++level) {
                const std::string key = std::string(step.name) + std::to_string(level);
                EXPECT_TRUE(engine::L10n::Current().Has(key)) << language << " " << key;
            }
        }
    }
    for (const std::string& room : rooms) EXPECT_TRUE(HintSteps::Knows(room)) << room << " has no steps";
    engine::L10n::SetLanguage("en");
    engine::Prefs::Use(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, HouseDialogs, ::testing::Values("Level1", "Level2"));

}  // namespace
