// The stone wall at load: the finished wall, the loose stones and the niche key by "Stones"; the tap recorder.
#include "HouseFixture.h"

#include "game/house/SaveObjectController.h"
#include "game/house/SavePickedObject.h"
#include "game/house/StonesInWall.h"

namespace {

using housetest::HouseTest;

// Four objects share the name "Stone", so paths tell them apart by a zero-based index while parts
// count from one: Stone#0 holds part 1. The separate "Stones" object carries the tap recorder, and
// its name is also the name of the entry.
const char* WALL = R"(
  - name: Hall
    position: [-0.5, 0, 0]
    components:
      - SaveObjectController: {stone1: Hall/Stone#0, stone2: Hall/Stone#1, stone3: Hall/Stone#2, stone4: Hall/Stone#3}
    children:
      - {name: Stone, components: [{Item: {part: 1}}]}
      - {name: Stone, components: [{Item: {part: 2}}]}
      - {name: Stone, components: [{Item: {part: 3}}]}
      - {name: Stone, components: [{Item: {part: 4}}]}
      - {name: Stones, components: [{SavePickedObject: {}}, {BoxCollider2D: {size: [1, 1]}}]}
  - name: StoneWall
    position: [5.0, 14.35, 0]
    children:
      - {name: StonesSet, components: [{StonesInWall: {}}]}
      - {name: Key1, components: [{Item: {}}]}
)";

struct Row {
    int stones;
    // What must be visible after loading: the finished wall, all four loose stones, and the key in
    // the niche.
    bool wallShown, stonesShown, keyShown;
};
void PrintTo(const Row& row, std::ostream* os) { *os << "stones " << row.stones; }

class StonesAtLoad : public HouseTest, public ::testing::WithParamInterface<Row> {};

TEST_P(StonesAtLoad, WallStonesAndKeyFollowTheEntry) {
    const Row& row = GetParam();
    // The entry has to be in the store before the scene loads, because the objects choose their
    // state from it at the start.
    engine::Prefs::SetInt("Stones", row.stones);
    Load(WALL);
    Frames(1);
    EXPECT_EQ(Find("StoneWall/StonesSet")->ActiveSelf(), row.wallShown);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(Find("Hall/Stone#" + std::to_string(k))->ActiveSelf(), row.stonesShown) << "stone " << k;
    EXPECT_EQ(Find("StoneWall/Key1")->ActiveSelf(), row.keyShown);
}

INSTANTIATE_TEST_SUITE_P(Table, StonesAtLoad,
                         ::testing::Values(Row{0, false, true, false},   // nothing done yet
                                           Row{1, false, false, false},  // the recorder hid the loose stones
                                           Row{2, true, false, true}),   // the wall is finished: the key shows
                         [](const auto& info) { return "Stones" + std::to_string(info.param.stones); });

TEST_F(HouseTest, TapRecorderWritesItsObjectsName) {
    Load(WALL);
    Frames(1);
    // The entry is named after the tapped object itself, not after its parent, so "Hall" must stay
    // at 0.
    Tap("Hall/Stones");
    EXPECT_EQ(engine::Prefs::GetInt("Stones"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("Hall"), 0);
}

}  // namespace
