// Every tap in a view is answered: a thing to look at says its line, a tap on nothing sounds softly and leaves a
// fading ring where it landed, and the cellar's wine rack stands aside once its blocker is gone.
#include "HouseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/house/MissedTapMark.h"
#include "game/house/Remark.h"
#include "game/house/WineRack.h"

#include <cmath>

namespace {

using housetest::HouseTest;

const char* VIEW = R"(
  - name: Hint
    components: [{CanvasGroup: {alpha: 0}}, {HintController: {}}, {AudioSource: {}}]
    children: [{name: Line, components: [{Text: {}}]}]
  - name: TapMark
    components:
      - SpriteRenderer: {sprite: art/ui/tap_mark, sortingOrder: 40, color: [1, 1, 1, 0]}
      - AudioSource: {}
      - MissedTapMark: {}
  - name: Cellar
    position: [-0.5, 0]
    children:
      - name: Bed
        position: [-2, 0, 0.1]
        components: [{BoxCollider2D: {size: [2, 1]}}, {Remark: {key: LookBed}}]
      - name: Mute
        position: [2, 0]
        components: [{BoxCollider2D: {size: [1, 1]}}, {Remark: {}}]
      - name: Bare
        position: [0, -1.2]
        components: [{BoxCollider2D: {size: [1, 0.4]}}, {AudioSource: {}}]
      - name: KeypadDoorLight
        active: false
      - name: WineRack
        position: [3.3, -0.29, -0.1]
        components:
          - WineRack: {blocker: Cellar/WineRack/Blocker, aside: [5.0, -0.29, -0.1], gapLight: Cellar/KeypadDoorLight}
        children:
          - name: Blocker
            components: [{BoxCollider2D: {size: [1.8, 2.48]}}, {Remark: {key: LookBehindRack}}]
)";

class TapAnswers : public HouseTest {
protected:
    void SetUp() override {
        Load(VIEW);
        Frames(1);
    }
    std::string Line() { return Get<engine::Text>("Hint/Line")->text; }
    float RingAlpha() { return Get<engine::SpriteRenderer>("TapMark")->color.a; }
    int SoftSounds() { return Get<engine::AudioSource>("TapMark")->playCount; }
};

TEST_F(TapAnswers, AThingToLookAtSaysItsLineAndLeavesNoRing) {
    struct Row {
        const char* path;
        const char* key;  // nullptr: no line
    };
    for (const Row& row : {Row{"Cellar/Bed", "LookBed"}, Row{"Cellar/WineRack/Blocker", "LookBehindRack"},
                           Row{"Cellar/Mute", nullptr}}) {
        SCOPED_TRACE(row.path);
        Get<engine::Text>("Hint/Line")->text.clear();
        TapAt(Find(row.path)->transform.Position());
        EXPECT_EQ(Line(), row.key ? engine::L10n::Get(row.key) : "");
        EXPECT_EQ(RingAlpha(), 0.0f);
        EXPECT_EQ(SoftSounds(), 0);
    }
}

TEST_F(TapAnswers, ATapOnNothingSoundsSoftlyAndLeavesARingThatFades) {
    const engine::Vector3 nothing{0.5f, 1.8f, 0};
    TapAt(nothing);
    EXPECT_EQ(SoftSounds(), 1);
    EXPECT_EQ(Line(), "");
    // Shown whole in the frame of the tap, where the finger landed.
    EXPECT_FLOAT_EQ(RingAlpha(), MissedTapMark::START_ALPHA);
    const engine::Vector3 at = Find("TapMark")->transform.Position();
    EXPECT_NEAR(at.x, nothing.x, 0.01f);
    EXPECT_NEAR(at.y, nothing.y, 0.01f);
    EXPECT_LT(at.z, 0.0f);  // in front of the views
    const float scale = Find("TapMark")->transform.localScale.x;
    Frames(5);
    EXPECT_LT(RingAlpha(), MissedTapMark::START_ALPHA);
    EXPECT_GT(Find("TapMark")->transform.localScale.x, scale);
    Frames(30);
    EXPECT_EQ(RingAlpha(), 0.0f);
    // A second tap elsewhere starts it again there.
    TapAt({-1, -1.5f, 0});
    EXPECT_EQ(SoftSounds(), 2);
    EXPECT_FLOAT_EQ(RingAlpha(), MissedTapMark::START_ALPHA);
    EXPECT_NEAR(Find("TapMark")->transform.Position().x, -1.0f, 0.01f);
}

// A collider nobody on its object hears (a bare one, or one whose only listener is switched off) is nothing to the
// player: the tap gets the soft sound and the ring.
TEST_F(TapAnswers, AColliderNobodyHearsIsATapOnNothing) {
    TapAt(Find("Cellar/Bare")->transform.Position());
    EXPECT_EQ(SoftSounds(), 1);
    EXPECT_FLOAT_EQ(RingAlpha(), MissedTapMark::START_ALPHA);
    Frames(30);
    Get<Remark>("Cellar/Bed")->SetEnabled(false);
    TapAt(Find("Cellar/Bed")->transform.Position());
    EXPECT_EQ(SoftSounds(), 2);
    EXPECT_EQ(Line(), "");
    Get<Remark>("Cellar/Bed")->SetEnabled(true);
    TapAt(Find("Cellar/Bed")->transform.Position());
    EXPECT_EQ(SoftSounds(), 2);
    EXPECT_EQ(Line(), engine::L10n::Get("LookBed"));
}

TEST_F(TapAnswers, TheNextScenesMarkTakesOverWhenItsSceneGoes) {
    engine.GetWorld().Clear();
    Frames(1);
    // No mark now: a tap on nothing reaches no one (the sanitizer runs see a stale listener here).
    engine.GetInput().Tap({10, 10});
    Frames(1);
    Load(VIEW);
    Frames(1);
    TapAt({0.5f, 1.8f, 0});
    EXPECT_EQ(SoftSounds(), 1);
    EXPECT_FLOAT_EQ(RingAlpha(), MissedTapMark::START_ALPHA);
}

TEST_F(TapAnswers, TheRackStandsBeforeTheDoorUntilItsBlockerGoesThenAsideWithTheLight) {
    auto* rack = Get<WineRack>("Cellar/WineRack");
    Frames(3);
    EXPECT_FALSE(rack->movedAside);
    EXPECT_FLOAT_EQ(Find("Cellar/WineRack")->transform.localPosition.x, 3.3f);
    EXPECT_FALSE(Find("Cellar/KeypadDoorLight")->ActiveSelf());
    Find("Cellar/WineRack/Blocker")->SetActive(false);
    Frames(1);
    EXPECT_TRUE(rack->movedAside);
    EXPECT_FLOAT_EQ(Find("Cellar/WineRack")->transform.localPosition.x, 5.0f);
    EXPECT_TRUE(Find("Cellar/KeypadDoorLight")->ActiveSelf());
}

}  // namespace
