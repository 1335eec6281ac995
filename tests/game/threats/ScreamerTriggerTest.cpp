// The house's smaller scares: set off once by their moment in their own room, never by a moment that had passed
// before the room loaded or that happened elsewhere, never again once shown, and the player keeps what they took.
#include "../house/HouseFixture.h"

#include <ostream>

#include "game/house/Item.h"
#include "game/threats/ScreamerTrigger.h"

using namespace housetest;

namespace {

// The Hall (current) with a knife lying in it and its scare; the Kitchen next door with a scare of its own.
const char* ROOMS = R"(  - name: Scare
    active: false
  - name: KitchenScare
    active: false
  - name: Hall
    position: [-0.5, 0]
    components:
      - ScreamerTrigger: {screamer: Scare, watchEntry: Knife, watchValue: 1, shownEntry: HallScreamerShown,
                          delaySeconds: 0.5, showSeconds: 2}
    children:
      - name: Knife
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - BoxCollider2D: {}
          - Item: {}
  - name: Kitchen
    position: [39.5, 0]
    components:
      - ScreamerTrigger: {screamer: KitchenScare, watchEntry: Knife, watchValue: 1, shownEntry: KitchenScreamerShown}
)";

class ScareTrigger : public HouseTest {
protected:
    void Start() {
        Load(ROOMS);
        Frames(1);
    }
    bool Showing() { return Find("Scare")->ActiveSelf(); }
};

TEST_F(ScareTrigger, ItsMomentSetsItOffAfterTheDelayForItsTimeOnce) {
    Start();
    Tap("Hall/Knife");
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("Knife"), 1);
    EXPECT_FALSE(Showing());  // the player sees the knife go first
    Frames(30);               // 0.52 s
    EXPECT_TRUE(Showing());
    EXPECT_EQ(engine::Prefs::GetInt("HallScreamerShown"), 1);
    Frames(114);              // 1.9 s of the scare
    EXPECT_TRUE(Showing());
    Frames(8);                // past 2 s
    EXPECT_FALSE(Showing());
    Frames(300);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(engine::Prefs::GetInt("Knife"), 1);  // the knife stays taken
    // The scare of the room that was not current stayed away.
    EXPECT_FALSE(Find("KitchenScare")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("KitchenScreamerShown"), 0);
}

// What each room finds in the store when it loads decides whether its moment can still come.
struct StoreCase {
    const char* name;
    int knife;       // the moment's entry at load
    int shown;      // the scare's entry at load
    int knifeLater;   // the moment's entry written during play (-1: none)
    bool shows;
};

void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class ScareTriggerStore : public ScareTrigger, public ::testing::WithParamInterface<StoreCase> {};

TEST_P(ScareTriggerStore, RestoresFromTheStore) {
    const StoreCase c = GetParam();
    engine::Prefs::SetInt("Knife", c.knife);
    engine::Prefs::SetInt("HallScreamerShown", c.shown);
    Start();
    if (c.knifeLater >= 0) engine::Prefs::SetInt("Knife", c.knifeLater);
    Frames(60);
    EXPECT_EQ(Showing(), c.shows) << c.name;
    EXPECT_EQ(engine::Prefs::GetInt("HallScreamerShown"), c.shows ? 1 : c.shown) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScareTriggerStore,
    ::testing::Values(StoreCase{"FreshRoomKnifeTaken", 0, 0, 1, true},
                      StoreCase{"AlreadyShownInThisProgress", 0, 1, 1, false},
                      StoreCase{"KnifeTakenBeforeTheRoomLoaded", 1, 0, -1, false},
                      StoreCase{"KnifeAlreadyUsedAtLoad", 2, 0, 1, false},
                      StoreCase{"AnotherValueIsNotTheMoment", 0, 0, 2, false},
                      StoreCase{"NothingHappens", 0, 0, -1, false}),
    [](const ::testing::TestParamInfo<StoreCase>& info) { return std::string(info.param.name); });

TEST_F(ScareTrigger, TheMomentInAnotherRoomSetsOffThatRoomsScareOnly) {
    Start();
    Find("MainCamera")->transform.localPosition = {40, 0, -10};  // standing in the Kitchen
    engine::Prefs::SetInt("Knife", 1);
    Frames(40);
    EXPECT_TRUE(Find("KitchenScare")->ActiveSelf());
    EXPECT_FALSE(Showing());
    // Back in the Hall, its moment is gone for good.
    Find("MainCamera")->transform.localPosition = {0, 0, -10};
    Frames(60);
    EXPECT_FALSE(Showing());
    EXPECT_EQ(engine::Prefs::GetInt("HallScreamerShown"), 0);
}

}  // namespace
