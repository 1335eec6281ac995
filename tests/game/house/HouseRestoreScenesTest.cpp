// The real house: after a reload what the player solved shows as solved and nothing else goes with it, and its
// close-ups work where they stand among the room's own objects.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"

using namespace housetest;

namespace {

class HouseReload : public HouseTest {
protected:
    // Loads "Level1" on the given view with the entries set, and lets the first frames restore it.
    void LoadAt(float viewX, std::initializer_list<std::pair<const char*, int>> entries) {
        for (const auto& [name, value] : entries) engine::Prefs::SetInt(name, value);
        engine::Prefs::SetFloat("SavedCameraPositionX", viewX);
        std::string error;
        ASSERT_TRUE(engine.LoadSceneNow("Level1", &error)) << error;
        Frames(3);
    }
    bool Shown(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy();
    }
    // The collider a tap at the centre of this object's collider reaches.
    engine::SceneObject* TapReaches(const std::string& path) {
        const engine::Vector3 at = Find(path)->transform.Position();
        engine::Collider2D* hit = engine.PickCollider(engine::Camera::Main()->WorldToScreenPoint(at));
        return hit ? &hit->Object() : nullptr;
    }
};

// The map piece frees the steel door: the wine rack before it stays, only its blocker goes.
TEST_F(HouseReload, TheMapPieceLeavesTheWineRackAndFreesTheDoor) {
    LoadAt(139.5f, {});
    EXPECT_TRUE(Shown("Cellar/WineRack"));
    EXPECT_EQ(TapReaches("Cellar/KeypadDoor"), Find("Cellar/WineRack/Blocker"));
    Find("Boiler/MapTipPickUp")->SetActive(true);  // as the solved circuit shows it
    engine::Engine::DeliverTap(*Find("Boiler/MapTipPickUp"));
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("MapTipPickUp"), 1);
    EXPECT_TRUE(Shown("Cellar/WineRack"));
    EXPECT_FALSE(Shown("Cellar/WineRack/Blocker"));
    EXPECT_EQ(TapReaches("Cellar/KeypadDoor"), Find("Cellar/KeypadDoor"));
}

TEST_F(HouseReload, AfterTheMapPieceTheWineRackIsStillThere) {
    LoadAt(139.5f, {{"MapTipPickUp", 1}});
    EXPECT_TRUE(Shown("Cellar/WineRack"));
    EXPECT_FALSE(Shown("Cellar/WineRack/Blocker"));
    EXPECT_EQ(TapReaches("Cellar/KeypadDoor"), Find("Cellar/KeypadDoor"));
}

// The wall clock shows the stopped time until the clock is solved, and the set time from then on, also after
// a reload with "Key2" taken or used.
TEST_F(HouseReload, TheWallClockShowsTheTimeTheClockWasSetTo) {
    for (int key2 : {0, 1, 2}) {
        SCOPED_TRACE("Key2 = " + std::to_string(key2));
        engine::Prefs::DeleteAll();
        LoadAt(99.5f, {{"Key2", key2}});
        EXPECT_EQ(Shown("Study/Minigame/StoppedFace"), key2 == 0);
        EXPECT_TRUE(Shown("Study/ClockSet"));
        const auto* stopped = Find("Study/Minigame/StoppedFace")->GetComponent<engine::SpriteRenderer>();
        const auto* set = Find("Study/ClockSet")->GetComponent<engine::SpriteRenderer>();
        EXPECT_GT(stopped->sortingOrder, set->sortingOrder);
        EXPECT_EQ(Find("Study/Minigame/StoppedFace")->transform.Position(), Find("Study/ClockSet")->transform.Position());
    }
}

TEST_F(HouseReload, SolvingTheClockShowsTheSetTime) {
    LoadAt(99.5f, {});
    Find("Study/ClockCloseUp")->SetActive(true);
    for (int t = 0; t < 12; ++t) engine::Engine::DeliverTap(*Find("Study/ClockCloseUp/ArrowHour"));
    for (int t = 0; t < 9; ++t) engine::Engine::DeliverTap(*Find("Study/ClockCloseUp/ArrowMinute"));
    Frames(3);
    EXPECT_FALSE(Shown("Study/Minigame/StoppedFace"));
    EXPECT_TRUE(Shown("Study/ClockSet"));
    EXPECT_TRUE(Shown("Study/Key2"));
}

// The needle stops at the first collider it touches: in the boiler room it must sweep past the mechanism below
// the close-up and stop at its own mark only.
TEST_F(HouseReload, TheGaugeNeedleOpensTheHatchOnlyAtItsMark) {
    LoadAt(159.5f, {{"TahoPartsNumber", 3}});
    ASSERT_TRUE(Shown("Boiler/TahoMachine"));
    Find("Boiler/GaugeCloseUp")->SetActive(true);
    Frames(1);
    engine::SceneObject* needle = Find("Boiler/GaugeCloseUp/GaugeNeedle");
    int pumps = 0;
    while (Shown("Boiler/GaugeCloseUp") && pumps < 80) {
        engine::Engine::DeliverTap(*Find("Boiler/GaugeCloseUp/PumpButton"));
        ++pumps;
        Frames(1);
    }
    ASSERT_FALSE(Shown("Boiler/GaugeCloseUp"));
    EXPECT_EQ(engine::Prefs::GetInt("TahoDoorOpened"), 1);
    // The mark lies at 9 o'clock: the needle (pointing down at rest) has turned about 90 degrees clockwise.
    const float angle = needle->transform.LocalRotation();
    EXPECT_GT(angle, 260.0f);
    EXPECT_LT(angle, 300.0f);
}

}  // namespace
