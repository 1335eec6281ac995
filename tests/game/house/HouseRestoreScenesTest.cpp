// The real house: after a reload what the player solved shows as solved and nothing else goes with it, and its
// close-ups work where they stand among the room's own objects.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/ui/Button.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"

#include <algorithm>
#include <vector>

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

// Parts taken from three hiding places come back to the bar after a reload, that of the kitchen drawer too,
// although its pin lock is closed again; opening the drawer later finds it empty and the bar unchanged.
TEST_F(HouseReload, TakenMechanismPartsComeBackToTheBarFromEveryHidingPlace) {
    LoadAt(39.5f, {{"Stones", 2}, {"Key1", 2}, {"Key2", 2}, {"Vaza", 2}, {"Vaza1", 2}, {"VazasRoom", 1}, {"Kusa4ky", 2},
                   {"Knife", 2}, {"Lom", 2}, {"Otw", 2}, {"Taho1", 1}, {"Taho2", 1}, {"Taho3", 1}, {"Pistol", 1}});
    Frames(120);
    auto* bar = engine.GetWorld().FindWithTag("Inventory", true)->GetComponent<Inventory>();
    const auto inBar = [&] {
        std::vector<std::string> names;
        for (Item* item : bar->invItem) names.push_back(item->EntryName());
        std::sort(names.begin(), names.end());
        return names;
    };
    const std::vector<std::string> taken{"Pistol", "Taho1", "Taho2", "Taho3"};
    EXPECT_EQ(inBar(), taken);
    EXPECT_FALSE(Shown("Kitchen/DrawerOpen"));
    Find("Kitchen/DrawerOpen")->SetActive(true);  // as the solved pin lock shows it
    Frames(70);  // longer than a pick-up, shorter than the hint line's fade
    EXPECT_EQ(inBar(), taken);
    EXPECT_EQ(Find("Kitchen/DrawerOpen/Taho")->transform.Position(), Item::PARKED);
    EXPECT_EQ(Get<engine::CanvasGroup>("Canvas/HintLine")->alpha, 0) << "no refusal for a part already in the bar";
}
