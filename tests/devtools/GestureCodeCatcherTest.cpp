// The hidden stroke gesture: how a release is classified against the threshold, and when the last ten strokes
// switch the tools, played through the pointer as a finger or a mouse would.
#include "CheatFixture.h"

#include "devtools/CheatSettings.h"
#include "devtools/core/GestureCodeCatcher.h"

namespace Kesto_common::Cheats::Testing {
namespace {

using Core::GestureCodeCatcher;
using Core::SwypeType;

class GestureCodeCatcherTest : public CheatFixture {
protected:
    GestureCodeCatcher* Catcher() { return service->Object().GetComponentInChildren<GestureCodeCatcher>(true); }

    // A press at `from`, a few frames of movement, a release at `to` (screen pixels, origin top left).
    void Stroke(engine::Vector2 from, engine::Vector2 to) {
        Input().PointerPress(from);
        Frame();
        for (int i = 1; i <= 3; ++i) {
            Input().PointerMove({from.x + (to.x - from.x) * i / 3.0f, from.y + (to.y - from.y) * i / 3.0f});
            Frame();
        }
        Input().PointerRelease(to);
        Frame();
    }
    void Play(SwypeType s) {
        const engine::Vector2 c{640, 360};
        const float d = static_cast<float>(Catcher()->MinSwypeDistance()) + 20;
        switch (s) {
            case SwypeType::Up: Stroke(c, {c.x, c.y - d}); break;  // screen y grows downward
            case SwypeType::Down: Stroke(c, {c.x, c.y + d}); break;
            case SwypeType::Left: Stroke(c, {c.x - d, c.y}); break;
            case SwypeType::Right: Stroke(c, {c.x + d, c.y}); break;
            case SwypeType::Tap:
                Input().Tap(c);  // pressed and released within one frame
                Frame();
                break;
            case SwypeType::None: break;
        }
    }
    static std::vector<SwypeType> Code() {
        std::vector<SwypeType> code;
        for (const auto& name : CheatSettings::Get().gesture) code.push_back(*Core::SwypeTypeFromName(name));
        return code;
    }
    void PlayAll(const std::vector<SwypeType>& strokes) {
        for (SwypeType s : strokes) Play(s);
    }
};

TEST_F(GestureCodeCatcherTest, TheThresholdIsAFifthOfTheLongerSide) {
    struct Case {
        int width, height, m;
    };
    for (const Case c : {Case{1080, 2340, 468}, Case{2340, 1080, 468}, Case{1280, 720, 256}, Case{1404, 1080, 280}}) {
        engine::Screen::Set(c.width, c.height);
        Start(UNTRUSTED_ID);
        EXPECT_EQ(Catcher()->MinSwypeDistance(), c.m) << c.width << "x" << c.height;
    }
}

TEST_F(GestureCodeCatcherTest, AReleaseIsClassifiedInTheOrderTapRightUpLeftDown) {
    engine::Screen::Set(1080, 2340);
    Start(UNTRUSTED_ID);
    GestureCodeCatcher& g = *Catcher();
    ASSERT_EQ(g.MinSwypeDistance(), 468);
    struct Case {
        engine::Vector2 delta;  // release minus press, y up
        SwypeType expected;
    };
    const Case cases[] = {
        {{0, 0}, SwypeType::Tap},
        {{467, 0}, SwypeType::Tap},
        {{468, 0}, SwypeType::None},  // not below m, and not above it either
        {{469, 0}, SwypeType::Right},
        {{-469, 0}, SwypeType::Left},
        {{-468, 0}, SwypeType::None},
        {{0, 469}, SwypeType::Up},
        {{0, -469}, SwypeType::Down},
        {{500, 500}, SwypeType::Right},   // long on both axes: across wins
        {{-500, -500}, SwypeType::Left},
        {{400, 400}, SwypeType::None},    // long, but on no single axis
        {{-400, 420}, SwypeType::None},
    };
    for (const Case& c : cases) {
        const size_t before = g.Swypes().size();
        Input().PointerPress({100, 1200});
        Frame();
        Input().PointerRelease({100 + c.delta.x, 1200 - c.delta.y});
        Frame();
        if (c.expected == SwypeType::None) {
            EXPECT_EQ(g.Swypes().size(), before) << c.delta.x << "," << c.delta.y;
        } else {
            ASSERT_FALSE(g.Swypes().empty());
            EXPECT_EQ(g.Swypes().back(), c.expected) << c.delta.x << "," << c.delta.y;
        }
    }
    EXPECT_LE(g.Swypes().size(), 10u) << "at most ten strokes are kept";
}

TEST_F(GestureCodeCatcherTest, TheSequenceTogglesAndAnUnrecordedReleaseComparesTheSameTenAgain) {
    Start(UNTRUSTED_ID);
    const auto code = Code();
    ASSERT_EQ(code.size(), 10u);
    PlayAll(code);
    EXPECT_TRUE(service->IsEnabled());

    // A long diagonal stroke records nothing: the same ten strokes match once more.
    Stroke({300, 300}, {500, 100});
    EXPECT_FALSE(service->IsEnabled());

    // Any recorded stroke shifts the window and ends the match.
    Play(SwypeType::Tap);
    EXPECT_FALSE(service->IsEnabled());
    Stroke({300, 300}, {500, 100});
    EXPECT_FALSE(service->IsEnabled());

    // Played again in full (after strokes that leave the window), it switches the tools back on.
    PlayAll(code);
    EXPECT_TRUE(service->IsEnabled());
}

TEST_F(GestureCodeCatcherTest, TenStrokesThatDifferInOnePlaceToggleNothing) {
    Start(UNTRUSTED_ID);
    const auto code = Code();
    for (size_t i = 0; i < code.size(); ++i) {
        auto wrong = code;
        wrong[i] = code[i] == SwypeType::Tap ? SwypeType::Up : SwypeType::Tap;
        // Strokes that cannot start a match clear the window first.
        PlayAll(std::vector<SwypeType>(10, code[0] == SwypeType::Right ? SwypeType::Left : SwypeType::Right));
        PlayAll(wrong);
        EXPECT_FALSE(service->IsEnabled()) << "stroke " << i << " changed";
    }
}

TEST_F(GestureCodeCatcherTest, OnAnUntrustedDeviceTheGestureOnlyLastsTheRun) {
    Start(UNTRUSTED_ID);
    PlayAll(Code());
    ASSERT_TRUE(service->IsEnabled());
    Start(UNTRUSTED_ID);
    EXPECT_FALSE(service->IsEnabled());
    Start(TrustedId());
    PlayAll(Code());
    Start(TrustedId());
    EXPECT_TRUE(service->IsEnabled()) << "a trusted device keeps what the gesture chose";
}

}  // namespace
}  // namespace Kesto_common::Cheats::Testing
