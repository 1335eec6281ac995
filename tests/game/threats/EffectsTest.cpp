#include "../house/HouseFixture.h"

#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/threats/Animate.h"
#include "game/threats/PulseBySin.h"
#include "game/threats/SimpleFpsMeter.h"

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
    struct Runner : engine::Component {};
    Runner* runner = nullptr;
    std::vector<std::pair<float, float>> calls;
    Animate::Callback Record() {
        return [this](float t, float p) { calls.emplace_back(t, p); };
    }
};

TEST_F(Effects, InternalDoReportsEachFrameAndEndsAfterReachingItsTime) {
    auto h = runner->StartSequence(Animate::InternalDo(1, Record(), true));
    EXPECT_TRUE(calls.empty());  // the first report comes a frame later
    Frames(5, 0.4);
    ASSERT_EQ(calls.size(), 3u);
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
    engine::Time::SetTimeScale(1);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls.back().second, 1.0f);
    ASSERT_EQ(game.size(), 4u);  // one report a frame, none of which advanced game time
    EXPECT_EQ(game.back().second, 0.0f);
}

TEST_F(Effects, ZeroTimeReportsOnceWithProgressZero) {
    runner->StartSequence(Animate::InternalDo(0, Record(), true));
    Frames(3, 0.1);
    ASSERT_EQ(calls.size(), 1u);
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
        if (std::abs(s.x - 1.2f) < 1e-4f) peaks.push_back(f);
        if (std::abs(s.x - 1.0f) < 1e-4f) troughs.push_back(f);
    }
    // The phase grows by 2 pi / 60 per frame: a quarter turn after 15 frames.
    EXPECT_EQ(peaks, (std::vector<int>{15, 75}));
    EXPECT_EQ(troughs, (std::vector<int>{45, 105}));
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
    EXPECT_EQ(pulse->a, a);
}

TEST(FpsLabel, SizesFollowTheScreenWidthInWholeNumbers) {
    EXPECT_EQ(SimpleFpsMeter::LabelFontSize(1280), 71);
    EXPECT_EQ(SimpleFpsMeter::LabelFontSize(1000), 55);
    EXPECT_EQ(SimpleFpsMeter::LabelRect(1000), (engine::Rect{0, 0, 125, 125}));
    EXPECT_EQ(SimpleFpsMeter::LabelRect(1283), (engine::Rect{0, 0, 160, 160}));
}

TEST_F(Effects, FpsCountsWholeFramesPerSecondIntoItsLabel) {
    engine::SceneObject* o = engine.GetWorld().CreateObject("Fps");
    o->AddComponent<engine::RectTransform>();
    auto* text = o->AddComponent<engine::Text>();
    auto* meter = o->AddComponent<SimpleFpsMeter>();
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
