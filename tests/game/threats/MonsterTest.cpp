#include "../house/HouseFixture.h"

#include "game/house/Inventory.h"
#include "game/house/Item.h"
#include "game/threats/MonsterController.h"
#include "game/threats/MonsterSoundController.h"
#include "game/threats/ScreamerController.h"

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

}  // namespace
