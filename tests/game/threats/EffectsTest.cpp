/*
 * Runs the engine in frames of fixed length and checks what time-driven effects leave behind: the
 * reports of Animate sequences, and the scale, rotation, position, alpha or label text that
 * components write. The fixture supplies an object to attach components to, a bare component to
 * start sequences on, and a list that collects progress reports. Tests set a component's public
 * fields first, then step frames, then read the result, so the expected values follow from frame
 * length times frame count. The time scale is global state, so tests that pause the game set it
 * back to 1 themselves.
 */
#include "../house/HouseFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "appframe/animation/Animate.h"
#include "game/threats/DriftBySin.h"
#include "game/threats/FlickerBySin.h"
#include "game/threats/PulseBySin.h"
#include "game/threats/SimpleFpsMeter.h"
#include "game/threats/SwingBySin.h"

#include <algorithm>

#include <cmath>

using namespace housetest;

namespace {

class Effects : public HouseTest {
protected:
    engine::SceneObject* host = nullptr;
    void SetUp() override {
        host = engine.GetWorld().CreateObject("Host");
        runner = host->AddComponent<Runner>();
    }
    // Has no behaviour of its own; it is there because StartSequence is called on a component.
    struct Runner : engine::Component {};
    Runner* runner = nullptr;
    std::vector<std::pair<float, float>> calls;
    // The callback captures the fixture and appends to its list, so reports from several sequences
    // started with it would mix in one list.
    Animate::Callback Record() {
        return [this](float t, float p) { calls.emplace_back(t, p); };
    }
};

TEST_F(Effects, InternalDoReportsEachFrameAndEndsAfterReachingItsTime) {
    auto h = runner->StartSequence(Animate::InternalDo(1, Record(), true));
    EXPECT_TRUE(calls.empty());  // the first report comes a frame later
    Frames(5, 0.4);
    // Five frames run but three reports arrive: 0.4 and 0.8 fall short of 1 s, 1.2 passes it and
    // ends the sequence. The assert also guards the indexing below.
    ASSERT_EQ(calls.size(), 3u);
    // Time is reported as it really passed, 1.2, while progress is capped at 1.
    const float t[] = {0.4f, 0.8f, 1.2f}, p[] = {0.4f, 0.8f, 1.0f};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(calls[i].first, t[i], 1e-5);
        EXPECT_NEAR(calls[i].second, p[i], 1e-5);
    }
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Effects, DoRealTimeIgnoresTheTimeScaleAndInternalDoOnGameTimeStops) {
    engine::Time::SetTimeScale(0);
    runner->StartSequence(Animate::DoRealTime(0.5f, Record()));
    std::vector<std::pair<float, float>> game;
    runner->StartSequence(Animate::InternalDo(0.5f, [&](float a, float b) { game.emplace_back(a, b); }, false));
    Frames(4, 0.25);
    // Restored before the asserts, because a failing ASSERT leaves the test at once and would keep
    // the game paused for later tests.
    engine::Time::SetTimeScale(1);
    // Real time needs two frames of 0.25 s to reach 0.5 s; the other two frames add no report.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().second, 1.0f);
    ASSERT_EQ(game.size(), 4u);  // one report a frame, none of which advanced game time
    EXPECT_EQ(game.back().second, 0.0f);
}

TEST_F(Effects, ZeroTimeReportsOnceWithProgressZero) {
    runner->StartSequence(Animate::InternalDo(0, Record(), true));
    Frames(3, 0.1);
    ASSERT_EQ(calls.size(), 1u);
    // With no duration to divide by, progress is 0 rather than 1, so a callback cannot count on a
    // final 1 here.
    EXPECT_EQ(calls[0].second, 0.0f);
}

TEST_F(Effects, AStoppedAnimationReportsNoMore) {
    auto h = runner->StartSequence(Animate::DoRealTime(1, Record()));
    Frames(1, 0.1);
    h.Stop();
    Frames(5, 0.1);
    EXPECT_EQ(calls.size(), 1u);
}

TEST_F(Effects, PulseReachesItsTargetOncePerSecondAndItsStartBetween) {
    auto* pulse = host->AddComponent<PulseBySin>();
    pulse->start = {1, 1, 1};
    pulse->target = {1.2f, 1.2f, 1};
    pulse->time = 1;
    std::vector<int> peaks, troughs;
    for (int f = 1; f <= 120; ++f) {
        engine.Frame(1.0 / 60);
        const engine::Vector3 s = host->transform.localScale;
        EXPECT_EQ(s.z, 1.0f);
        // The tolerance is tight enough to pick out a single frame: one frame before the peak the
        // sine is about 0.9945, which gives a scale near 1.19945, 5.5e-4 short of 1.2.
        if (std::abs(s.x - 1.2f) < 1e-4f) peaks.push_back(f);
        if (std::abs(s.x - 1.0f) < 1e-4f) troughs.push_back(f);
    }
    // The phase grows by 2 pi / 60 per frame: a quarter turn after 15 frames.
    EXPECT_EQ(peaks, (std::vector<int>{15, 75}));
    EXPECT_EQ(troughs, (std::vector<int>{45, 105}));
    // The phase is kept within one turn, zero included and a full turn excluded, even after the
    // two turns run here.
    EXPECT_GE(pulse->a, 0.0f);
    EXPECT_LT(pulse->a, PulseBySin::TWO_PI);
}

TEST_F(Effects, PulseOnRealTimeKeepsGoingWhileTheGameIsPaused) {
    auto* pulse = host->AddComponent<PulseBySin>();
    pulse->target = {2, 2, 1};
    Frames(1);
    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_GT(host->transform.localScale.x, 1.5f);
    pulse->useUnscaledTime = false;
    const float a = pulse->a;
    Frames(10);
    engine::Time::SetTimeScale(1);
    // Exact equality is meant: a paused frame adds zero to the phase once the pulse follows game
    // time.
    EXPECT_EQ(pulse->a, a);
}

// The small life of the rooms: a swinging lamp, drifting dust, a flickering candle.
TEST_F(Effects, SwingReachesBothEndsOncePerTurnAndStaysBetween) {
    auto* swing = host->AddComponent<SwingBySin>();
    swing->from = -10;
    swing->to = 20;
    swing->time = 1;
    // Both start far outside the swing's range, so the first frame replaces them.
    float lo = 1e9f, hi = -1e9f;
    for (int f = 1; f <= 60; ++f) {
        engine.Frame(1.0 / 60);
        // Read back in [0, 360): -10 degrees comes back as 350.
        float deg = host->transform.LocalRotation();
        // Without this the near end would count as 350 and spoil both extremes. The swing is
        // centred on 5 with a reach of 15, hence 20 and -10 at the checks below.
        if (deg > 180) deg -= 360;
        lo = std::min(lo, deg);
        hi = std::max(hi, deg);
        if (f == 15) {
            EXPECT_NEAR(deg, 20, 1e-3);  // a quarter turn: the far end
        }
        if (f == 45) {
            EXPECT_NEAR(deg, -10, 1e-3);  // three quarters: the near end
        }
    }
    EXPECT_NEAR(lo, -10, 1e-3);
    EXPECT_NEAR(hi, 20, 1e-3);
}

TEST_F(Effects, DriftLoopsBetweenItsEndsAndStraysAcrossByItsSway) {
    auto* drift = host->AddComponent<DriftBySin>();
    drift->start = {0, 0, 0};
    drift->target = {2, 0, 0};
    drift->sway = 0.5f;
    drift->time = 1;
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (int f = 1; f <= 60; ++f) {
        engine.Frame(1.0 / 60);
        const auto p = host->transform.localPosition;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_NEAR(minX, 0, 1e-3);
    EXPECT_NEAR(maxX, 2, 1e-3);
    EXPECT_NEAR(minY, -0.5f, 1e-3);  // it went out on one side and came back on the other
    EXPECT_NEAR(maxY, 0.5f, 1e-3);
}

TEST_F(Effects, FlickerKeepsItsSpriteAlphaInItsRangeWithoutABeat) {
    auto* sprite = host->AddComponent<engine::SpriteRenderer>();
    auto* flicker = host->AddComponent<FlickerBySin>();
    flicker->min = 0.3f;
    flicker->max = 0.9f;
    // Acts as a rate, not a duration: 2 turns a second over ten seconds make the twenty turns
    // counted below.
    flicker->time = 2;
    std::vector<float> alphas;
    for (int f = 0; f < 600; ++f) {  // ten seconds, twenty base turns and two wraps of the phase
        engine.Frame(1.0 / 60);
        alphas.push_back(sprite->color.a);
        EXPECT_GE(sprite->color.a, 0.3f);
        EXPECT_LE(sprite->color.a, 0.9f);
    }
    const auto [lo, hi] = std::minmax_element(alphas.begin(), alphas.end());
    EXPECT_LT(*lo, 0.45f);
    EXPECT_GT(*hi, 0.75f);
    // No step bigger than the sines allow (their steepest slope gives 0.149 a frame here), wraps of the phase
    // included.
    for (size_t i = 1; i < alphas.size(); ++i) EXPECT_LT(std::abs(alphas[i] - alphas[i - 1]), 0.15f) << "frame " << i;
    // Not one repeating beat: one second later the values differ.
    int same = 0;
    // Each match adds 1. Writing the bound as i + 60 avoids unsigned wrap-around and leaves 540
    // pairs; a lone sine of two turns a second would match in all of them, while chance crossings
    // stay under the limit.
    for (size_t i = 0; i + 60 < alphas.size(); ++i) same += std::abs(alphas[i] - alphas[i + 60]) < 1e-3f;
    EXPECT_LT(same, 20);
}

TEST(FpsLabel, SizesFollowTheScreenWidthInWholeNumbers) {
    EXPECT_EQ(SimpleFpsMeter::LabelFontSize(1280), 71);
    // The fraction is dropped, not rounded: the sizes fit an eighteenth of the width, and 1000 /
    // 18 is 55.6. The square's side fits an eighth, so 1283 gives 160.
    EXPECT_EQ(SimpleFpsMeter::LabelFontSize(1000), 55);
    EXPECT_EQ(SimpleFpsMeter::LabelRect(1000), (engine::Rect{0, 0, 125, 125}));
    EXPECT_EQ(SimpleFpsMeter::LabelRect(1283), (engine::Rect{0, 0, 160, 160}));
}

TEST_F(Effects, FpsCountsWholeFramesPerSecondIntoItsLabel) {
    engine::SceneObject* o = engine.GetWorld().CreateObject("Fps");
    o->AddComponent<engine::RectTransform>();
    auto* text = o->AddComponent<engine::Text>();
    auto* meter = o->AddComponent<SimpleFpsMeter>();
    // 0.0625 is exactly 1/16 in binary, so the division gives 16 with no rounding error that
    // truncation could turn into 15.
    Frames(2, 0.0625);
    EXPECT_EQ(meter->_fps, 16);
    EXPECT_EQ(text->text, "16");
    EXPECT_EQ(text->fontSize, 71);
    EXPECT_EQ(text->alignment, engine::TextAlign::MiddleLeft);
    EXPECT_TRUE(text->bold);
    Frames(1, 0.03);  // 33.3 frames a second: the whole part
    EXPECT_EQ(meter->_fps, 33);
}

}  // namespace
