#include "../house/HouseFixture.h"

#include "game/house/Inventory.h"
#include "game/house/Item.h"
#include "game/threats/MonsterController.h"
#include "game/threats/MonsterSoundController.h"
#include "game/threats/ScreamerController.h"
#include "game/threats/ScreamerEffect.h"

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

using namespace housetest;

namespace {

// The last part of a tap on the monster, as the usable object that shares its object does it: it consumes the
// selected item, so anything after it no longer sees the pistol.
class ConsumesSelection : public engine::Component {
public:
    void OnTap() override {
        auto* inv = engine::FindObjectWithTag("Inventory")->GetComponent<Inventory>();
        if (inv->select) {
            consumed = inv->select->Name();
            inv->Remove();
        }
    }
    std::string consumed;
};

const char* ROOM5 = R"(  - name: Stairs
    position: [139.5, 30]
    children:
      - name: Pistol
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - BoxCollider2D: {}
          - Item: {}
      - name: Knife
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - BoxCollider2D: {}
          - Item: {}
  - name: Room5Start
    position: [139.5, 0]
    components:
      - MonsterSoundController: {monsterObject: Room5Start/Pistol}
    children:
      - name: Pistol
        position: [0.6, 0.1]
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg, sortingOrder: 5}
          - BoxCollider2D: {size: [2, 2.9]}
          - MonsterController: {monsterSprites: [art/ui/back.svg, art/ui/hint.svg, art/ui/home.svg],
                                changeSpriteSpeed: 4, leftSide: Room5Start/Left, rightSide: Room5Start/Right,
                                deadZombie: Room5Start/Dead}
          - AudioSource: {loop: true, volume: 1}
      - {name: Left, active: false}
      - {name: Right, active: false}
      - {name: Dead, active: false}
  - name: Kitchen
    position: [39.5, 0]
    components:
      - MonsterSoundController: {monsterObject: Room5Start/Pistol}
)";

class Monster : public HouseTest {
protected:
    void SetUp() override {
        Load(ROOM5);
        Frames(1);
    }
    MonsterController* M() { return Get<MonsterController>("Room5Start/Pistol"); }
    Inventory* Inv() { return Get<Inventory>("Canvas/Bar"); }
    void Carry(const std::string& name) {
        ASSERT_TRUE(Inv()->AddItem(Get<Item>("Stairs/" + name)));
        Inv()->Select(static_cast<int>(Inv()->invItem.size()) - 1);
    }
    void StandIn(const std::string& view) {
        const engine::Vector3 v = Find(view)->transform.Position();
        engine::Camera::Main()->GetTransform().SetPosition({v.x + 0.5f, v.y, -10});
    }
    std::string Shown() { return Get<engine::SpriteRenderer>("Room5Start/Pistol")->sprite->path; }
    void ExpectDead(bool dead) {
        EXPECT_EQ(Find("Room5Start/Pistol")->ActiveSelf(), !dead);
        for (const char* o : {"Room5Start/Left", "Room5Start/Right", "Room5Start/Dead"})
            EXPECT_EQ(Find(o)->ActiveSelf(), dead) << o;
    }
};

TEST_F(Monster, SwaysZeroOneTwoOneZeroAndBack) {
    // Four changes a second; frames of 0.25 s make one change each.
    std::vector<std::string> frames;
    for (int i = 0; i < 9; ++i) {
        engine.Frame(0.25);
        frames.push_back(Shown());
    }
    const std::string f0 = "art/ui/back.svg", f1 = "art/ui/hint.svg", f2 = "art/ui/home.svg";
    EXPECT_EQ(frames, (std::vector<std::string>{f0, f1, f2, f1, f0, f1, f2, f1, f0}));
}

TEST_F(Monster, ALongFrameAdvancesTheSwayByOneFrameOnly) {
    engine.Frame(0.25);  // first change: frame 0
    engine.Frame(0.33);  // more than 1 / 4 s, still one change
    EXPECT_EQ(M()->spriteNumber, 1);
    EXPECT_EQ(M()->timer, 0.0f);
    engine.Frame(0.1);
    EXPECT_EQ(M()->spriteNumber, 1);
}

TEST_F(Monster, APistolTapKillsBeforeTheSharedUsableObjectTakesThePistol) {
    auto* tail = Find("Room5Start/Pistol")->AddComponent<ConsumesSelection>();
    StandIn("Room5Start");
    Carry("Pistol");
    TapAt(Find("Room5Start/Pistol")->transform.Position());
    // The tap reached both components, in order: the monster saw the pistol, the usable object then took it.
    EXPECT_EQ(tail->consumed, "Pistol");
    EXPECT_TRUE(Inv()->invItem.empty());
    ExpectDead(true);
    EXPECT_EQ(Find("MainCamera")->GetComponent<engine::AudioSource>()->playCount, 1);
}

TEST_F(Monster, AnotherItemOrNoneDoesNothing) {
    StandIn("Room5Start");
    TapAt(Find("Room5Start/Pistol")->transform.Position());
    ExpectDead(false);
    Carry("Knife");
    TapAt(Find("Room5Start/Pistol")->transform.Position());
    Frames(2);
    ExpectDead(false);
    EXPECT_EQ(Inv()->select->Name(), "Knife");
}

TEST_F(Monster, KillMonsterShowsTheRemainsAtOnce) {
    M()->KillMonster();
    ExpectDead(true);
}

struct SoundRow {
    const char* standIn;
    int sound;
    float volume;
};
void PrintTo(const SoundRow& row, std::ostream* os) { *os << row.standIn << " sound " << row.sound; }

class MonsterSound : public Monster, public ::testing::WithParamInterface<SoundRow> {};

TEST_P(MonsterSound, FollowsTheViewAndTheSetting) {
    engine::Prefs::SetInt("Sound", GetParam().sound);
    // One controller per monster, as in the house: the monster room's.
    Find("Kitchen")->GetComponent<MonsterSoundController>()->SetEnabled(false);
    Get<engine::AudioSource>("Room5Start/Pistol")->volume = 0.5f;
    StandIn(GetParam().standIn);
    Frames(1);
    EXPECT_EQ(Get<engine::AudioSource>("Room5Start/Pistol")->volume, GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Table, MonsterSound,
                         ::testing::Values(SoundRow{"Room5Start", 0, 1.0f}, SoundRow{"Room5Start", 1, 0.0f},
                                           SoundRow{"Kitchen", 0, 0.0f}, SoundRow{"Stairs", 0, 0.0f}),
                         [](const auto& info) {
                             return std::string(info.param.standIn) + "_sound" + std::to_string(info.param.sound);
                         });

TEST_F(Monster, AViewOtherThanTheMonsterRoomLeavesTheVolumeWhileCurrent) {
    // The Kitchen's controller is current; the monster room's controller is not and silences the growl anyway.
    Find("Room5Start")->GetComponent<MonsterSoundController>()->SetEnabled(false);
    Get<engine::AudioSource>("Room5Start/Pistol")->volume = 0.5f;
    StandIn("Kitchen");
    Frames(1);
    EXPECT_EQ(Get<engine::AudioSource>("Room5Start/Pistol")->volume, 0.5f);
}

const char* SCARE = R"(  - name: Screamer
    active: false
)";

class Scare : public HouseTest {
protected:
    void SetUp() override {
        Load(SCARE);
        Find("MainCamera")->AddComponent<ScreamerController>()->screamer = Find("Screamer");
        Frames(1);
    }
    ScreamerController* S() { return Get<ScreamerController>("MainCamera"); }
};

TEST_F(Scare, ShowsOnceAndCountsGameTime) {
    S()->OpenScreemer();
    EXPECT_TRUE(Find("Screamer")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("ScreamerShown"), 1);
    Frames(10, 0.5);  // 5 s of real time, but long frames count a third of a second of game time each
    EXPECT_TRUE(Find("Screamer")->ActiveSelf());
    Frames(2, 0.5);   // 4 s of game time
    EXPECT_FALSE(Find("Screamer")->ActiveSelf());
    S()->OpenScreemer();
    EXPECT_FALSE(Find("Screamer")->ActiveSelf());
}

TEST_F(Scare, ClosesAfterThreePointEightySevenSeconds) {
    S()->OpenScreemer();
    Frames(38, 0.1);  // 3.8 s
    EXPECT_TRUE(Find("Screamer")->ActiveSelf());
    Frames(2, 0.1);   // 4.0 s
    EXPECT_FALSE(Find("Screamer")->ActiveSelf());
}

TEST_F(Scare, AlreadyShownInThisProgressNeverShows) {
    engine::Prefs::SetInt("ScreamerShown", 1);
    S()->OpenScreemer();
    EXPECT_FALSE(Find("Screamer")->ActiveSelf());
}

// The scare as the house stages it: a black plate, the eyes in the dark, the face and the flash.
const char* STAGED_SCARE = R"(  - name: ScareCanvas
    components: [Canvas: {}]
    children:
      - name: Screamer
        active: false
        components:
          - RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}
          - Image: {color: "#000000"}
          - ScreamerEffect: {eyes: ScareCanvas/Screamer/Eyes, face: ScareCanvas/Screamer/Face, flash: ScareCanvas/Screamer/Flash,
                             buildUpSeconds: 0.5, slamSeconds: 0.1, settleSeconds: 0.3, flashSeconds: 0.4,
                             shakeSeconds: 1, shakeAmplitude: 30}
        children:
          - {name: Eyes, components: [RectTransform: {sizeDelta: [1640, 883]}, Image: {}]}
          - {name: Face, components: [RectTransform: {sizeDelta: [1640, 883]}, Image: {}]}
          - {name: Flash, components: [RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}, Image: {color: "#ffffff00"}]}
)";

class StagedScare : public HouseTest {
protected:
    void SetUp() override {
        Load(STAGED_SCARE);
        Find("MainCamera")->AddComponent<ScreamerController>()->screamer = Find("ScareCanvas/Screamer");
        Frames(1);
    }
    float Alpha(const std::string& path) { return Get<engine::Image>(path)->color.a; }
    float Scale(const std::string& path) { return Find(path)->transform.localScale.x; }
    float Shake() {
        const auto p = Get<engine::RectTransform>("ScareCanvas/Screamer/Face")->anchoredPosition;
        return std::hypot(p.x, p.y);
    }
    ScreamerController* S() { return Get<ScreamerController>("MainCamera"); }
};

TEST_F(StagedScare, BuildsUpInTheDarkThenSlamsFlashesAndShakes) {
    S()->OpenScreemer();
    // The first frame already shows the dark: no face, no flash, the eyes small.
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 0);
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Flash"), 0);
    const float firstEyes = Scale("ScareCanvas/Screamer/Eyes");
    Frames(24);  // 0.4 s: still building up, the eyes closer
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 0);
    EXPECT_GT(Alpha("ScareCanvas/Screamer/Eyes"), 0.6f);
    EXPECT_GT(Scale("ScareCanvas/Screamer/Eyes"), firstEyes + 0.2f);
    Frames(9);   // 0.55 s: just after the slam
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Eyes"), 0);
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 1);
    EXPECT_GT(Alpha("ScareCanvas/Screamer/Flash"), 0.5f);
    float strongest = 0;
    for (int i = 0; i < 12; ++i) {  // the first fifth of a second of shaking
        Frames(1);
        strongest = std::max(strongest, Shake());
    }
    EXPECT_GT(strongest, 10.0f);
    EXPECT_GT(Scale("ScareCanvas/Screamer/Face"), 1.0f);  // still settling from the rush
    Frames(60);  // 1.75 s: the flash is gone
    EXPECT_NEAR(Alpha("ScareCanvas/Screamer/Flash"), 0, 1e-4);
}

// After the shake has died the face still never holds: over every quarter second until the close it moves (a
// twitch throws it or its breathing changes its size), and the last moments are a lunge far past full size that
// ends on an empty screen, not on the face.
TEST_F(StagedScare, NeverHoldsStillAndEndsOnALungeCutAway) {
    S()->OpenScreemer();
    Frames(96);  // 1.6 s: the shake (1 s) is over
    ASSERT_LT(Shake(), 50.0f);
    float biggest = 0;
    for (int window = 0; window < 8; ++window) {  // 1.6 .. 3.6 s
        float moved = 0, lowScale = 10, highScale = 0;
        auto last = Get<engine::RectTransform>("ScareCanvas/Screamer/Face")->anchoredPosition;
        for (int i = 0; i < 15; ++i) {
            Frames(1);
            const auto now = Get<engine::RectTransform>("ScareCanvas/Screamer/Face")->anchoredPosition;
            moved = std::max(moved, std::hypot(now.x - last.x, now.y - last.y));
            last = now;
            lowScale = std::min(lowScale, Scale("ScareCanvas/Screamer/Face"));
            highScale = std::max(highScale, Scale("ScareCanvas/Screamer/Face"));
        }
        biggest = std::max(biggest, highScale);
        EXPECT_TRUE(moved > 3 || highScale - lowScale > 0.01f) << "still in the quarter second from " << 1.6 + window * 0.25;
        EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 1);
    }
    Frames(15);  // 3.85 s: the last frames before the close, the face at its closest
    EXPECT_GT(Scale("ScareCanvas/Screamer/Face"), 1.8f);
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 1);
    EXPECT_TRUE(Find("ScareCanvas/Screamer")->ActiveSelf());
    Frames(2);   // 3.883 s: cut, nothing of the scare left
    EXPECT_FALSE(Find("ScareCanvas/Screamer")->ActiveSelf());
    EXPECT_EQ(Get<engine::Image>("ScareCanvas/Screamer")->color.a, 0);
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 0);
}

TEST_F(StagedScare, ShowingAgainStartsFromTheDark) {
    S()->OpenScreemer();
    Frames(240);  // past the cut and the close
    ASSERT_FALSE(Find("ScareCanvas/Screamer")->ActiveSelf());
    Find("ScareCanvas/Screamer")->SetActive(true);
    EXPECT_EQ(Get<ScreamerEffect>("ScareCanvas/Screamer")->Elapsed(), 0);
    EXPECT_EQ(Alpha("ScareCanvas/Screamer/Face"), 0);
    EXPECT_EQ(Get<engine::Image>("ScareCanvas/Screamer")->color.a, 1);
    EXPECT_EQ(Shake(), 0);
}

}  // namespace
