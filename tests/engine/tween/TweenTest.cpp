// Tweens played forward and back, reset, delayed, eased, in real or game time, and started by being shown.
#include "engine/Engine.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenPosition.h"
#include "engine/tween/TweenRotation.h"
#include "engine/tween/TweenScale.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Time passes only through Seconds, so a test decides how many frames each tween sees.
class Tweens : public ::testing::Test {
protected:
    Engine engine;

    // A two-unit slide along x over one second.
    TweenPosition* Slide(const std::string& name = "panel") {
        SceneObject* o = engine.GetWorld().CreateObject(name);
        auto* t = o->AddComponent<TweenPosition>();
        t->from = {0, 0, 0};
        t->to = {2, 0, 0};
        t->duration = 1;
        return t;
    }
    // Runs whole frames until s is covered; a time that is no multiple of frame is rounded up. The
    // 1e-9 keeps rounding in the sum from adding a frame: 0.5 s at 0.05 is 10 frames, not 11.
    void Seconds(double s, double frame = 0.05) {
        for (double done = 0; done < s - 1e-9; done += frame) engine.Frame(frame);
    }
    static float X(const Tweener* t) { return t->GetTransform().localPosition.x; }
};

TEST_F(Tweens, ForwardRunsToTheEndAndStops) {
    TweenPosition* t = Slide();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(t), 0);  // nothing moves before it is played
    t->PlayForward();
    EXPECT_TRUE(t->IsPlaying());
    // The slide covers 2 units in a second, so 0.25 s brings x to 0.5.
    Seconds(0.25);
    EXPECT_NEAR(X(t), 0.5f, 1e-4);
    Seconds(0.75);
    EXPECT_FLOAT_EQ(X(t), 2);
    EXPECT_FALSE(t->IsPlaying());
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(t), 2);
}

TEST_F(Tweens, ReverseRunsBackFromWhereItStands) {
    TweenPosition* t = Slide();
    t->PlayForward();
    Seconds(0.5);
    // x is 1 here. The tween turns round on the spot instead of jumping to its end, so 0.25 s
    // later x is 0.5.
    t->PlayReverse();
    Seconds(0.25);
    EXPECT_NEAR(X(t), 0.5f, 1e-4);
    EXPECT_TRUE(t->IsPlaying());
    // Only 0.25 s of the way back is left; the rest of this half second must not carry x below 0.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(t), 0);
    EXPECT_FALSE(t->IsPlaying());
}

TEST_F(Tweens, ResetGoesToTheStartOfTheDirectionAndRestartsTheDelay) {
    TweenPosition* t = Slide();
    t->delay = 0.5f;
    // Off the slide on all three axes, which shows that the reset writes the whole position and
    // not just x.
    t->GetTransform().localPosition = {9, 9, 9};
    t->ResetToBeginning();
    EXPECT_EQ(t->GetTransform().localPosition, (Vector3{0, 0, 0}));  // applied at once
    t->PlayForward();
    Seconds(0.4);
    EXPECT_FLOAT_EQ(X(t), 0);  // still waiting
    Seconds(0.2);
    EXPECT_NEAR(X(t), 0.2f, 1e-4);  // moved for the 0.1 s after the delay
    Seconds(1);
    // The direction has to be set before the reset, which picks its end by it.
    t->PlayReverse();
    t->ResetToBeginning();  // the start of a reverse run is `to`
    EXPECT_FLOAT_EQ(X(t), 2);
    Seconds(0.4);
    EXPECT_FLOAT_EQ(X(t), 2);
    // 0.4 + 0.6 is 1 s since the reset. Less the delay of 0.5 s, that is half the way back from 2.
    Seconds(0.6);
    EXPECT_NEAR(X(t), 1.0f, 1e-4);
}

TEST_F(Tweens, RealTimeTweensRunAtTimeScaleZeroGameTimeTweensWait) {
    TweenPosition* real = Slide("real");
    TweenPosition* game = Slide("game");
    // The other tween keeps the default, which is real time.
    game->useRealTime = false;
    real->PlayForward();
    game->PlayForward();
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_NEAR(X(real), 1.0f, 1e-4);
    EXPECT_FLOAT_EQ(X(game), 0);
    // At half speed 0.5 s of real time is 0.25 s of game time, so game gets to 0.5 while real
    // finishes its second half.
    Time::SetTimeScale(0.5f);
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(real), 2);
    EXPECT_NEAR(X(game), 0.5f, 1e-4);
    // The scale is static, so it is set back for the tests that follow.
    Time::SetTimeScale(1);
}

TEST_F(Tweens, EachKindAppliesItsEasedValueHalfway) {
    // The three tweens can share one object because each writes a different part: rotation, scale
    // and position.
    SceneObject* o = engine.GetWorld().CreateObject("frame");
    auto* rect = o->AddComponent<RectTransform>();
    auto* turn = o->AddComponent<TweenRotation>();
    turn->from = 0;
    turn->to = 90;
    auto* grow = o->AddComponent<TweenScale>();
    grow->from = {1, 1, 1};
    grow->to = {2, 3, 1};
    auto* slide = o->AddComponent<TweenPosition>();
    slide->from = {0, -500, 0};
    slide->to = {0, 0, 0};
    slide->easing = Easing::EaseOut;  // 1 - (1 - 0.5)^2 = 0.75 of the way at half time
    for (Tweener* t : std::initializer_list<Tweener*>{turn, grow, slide}) t->PlayForward();
    Seconds(0.5);
    EXPECT_NEAR(o->transform.LocalRotation(), 45, 1e-3);
    EXPECT_NEAR(o->transform.localScale.x, 1.5f, 1e-4);
    EXPECT_NEAR(o->transform.localScale.y, 2.0f, 1e-4);
    // -500 + 0.75 * 500 = -125.
    EXPECT_NEAR(rect->anchoredPosition.y, -125, 1e-2);   // a UI element moves by its anchored position
    EXPECT_EQ(o->transform.localPosition, (Vector3{0, 0, 0}));
}

TEST_F(Tweens, PlayOnEnableRestartsEachTimeTheObjectIsShown) {
    SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: HintFrame
    active: false
    components:
      - TweenScale: {from: [0, 0, 1], to: [1, 1, 1], duration: 0.5, easing: EaseOut, playOnEnable: true}
)", "test.yaml");
    SceneObject* frame = engine.GetWorld().Find("HintFrame", true);
    auto* grow = frame->GetComponent<TweenScale>();
    EXPECT_EQ(grow->easing, Easing::EaseOut);
    EXPECT_FALSE(grow->IsPlaying());
    // Showing the object starts the tween and applies from at once, before a frame has run.
    frame->SetActive(true);
    EXPECT_EQ(frame->transform.localScale, (Vector3{0, 0, 1}));
    Seconds(1);
    EXPECT_EQ(frame->transform.localScale, (Vector3{1, 1, 1}));
    frame->SetActive(false);
    frame->SetActive(true);  // opened again: from the beginning
    EXPECT_TRUE(grow->IsPlaying());
    EXPECT_EQ(frame->transform.localScale, (Vector3{0, 0, 1}));

    // Easing names are checked while the file loads, so a wrong one does not wait until the tween
    // is played.
    EXPECT_THROW(SceneLoader::LoadText(engine.GetWorld(), R"(
objects:
  - name: Bad
    components:
      - TweenScale: {easing: Bounce}
)", "bad.yaml"),
                 SceneError);
}

}  // namespace
