// Circuit: random start angles from the seeded source, counting right tiles, and what solving does.
#include "HouseFixture.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/house/ElectroManager.h"
#include "game/house/ElectroPart.h"

#include <string>

namespace {

using housetest::HouseTest;

// Builds a circuit from a list of tiles and checks their start angles, the count of right tiles
// and what solving it changes. The start angle is random, so a test first asks NextQuarter() for
// the coming draw and then sets goodStay relative to it, which makes the outcome known for any
// seed. Nothing else may draw from the source between that call and the tile's start. With one
// tile, a need of 5 keeps the circuit unsolved and a need of 1 lets that tile solve it.
struct Tile {
    std::string name;
    int goodStay;
    bool fixed;
};

// The circuit view at (-0.5, 0); the boiler room (return view) at (19.5, 0) with its safe and the map piece.
std::string Circuit(int need, const std::vector<Tile>& tiles) {
    // The spaces before each tile must match the Mask line below, since YAML nests by indentation
    // and both belong to the board's children.
    std::string children;
    for (const Tile& t : tiles)
        children += "          - {name: " + t.name + ", components: [{ElectroPart: {manager: Circuit/Board, goodStay: " +
                    std::to_string(t.goodStay) + ", partFixed: " + (t.fixed ? "true" : "false") +
                    "}}, {BoxCollider2D: {size: [0.96, 0.96]}}]}\n";
    return R"(
  - name: Circuit
    position: [-0.5, 0, 0]
    children:
      - name: Board
        components:
          - ElectroManager: {item: Boiler/MapTipPickUp, backStage: Boiler, roomBack: Boiler/Safe, need: )" +
           std::to_string(need) + R"(}
        children:
)" + children + R"(          - {name: Mask, components: [{BoxCollider2D: {size: [6, 3]}}]}
  - name: Boiler
    position: [19.5, 0, 0]
    children:
      - {name: Safe, components: [{SpriteRenderer: {}}, {SafeBackgroundController: {openSafeSprite: art/ui/clear.svg}}]}
      - {name: MapTipPickUp, active: false}
)";
}

// The quarter turn the seeded source gives the next tile drawn (0..3), without disturbing the run.
int NextQuarter(uint64_t seed) {
    engine::Random::Seed(seed);
    const int k = engine::Random::Range(0, 4);
    // Seeding again winds the source back, so the first tile draws the same k that was read here.
    engine::Random::Seed(seed);
    return k;
}

class CircuitTest : public HouseTest {
protected:
    ElectroManager* Board() { return Get<ElectroManager>("Circuit/Board"); }
    ElectroPart* Part(const std::string& n) { return Get<ElectroPart>("Circuit/Board/" + n); }
    float Angle(const std::string& n) { return Find("Circuit/Board/" + n)->transform.LocalRotation(); }
    void TapTile(const std::string& n) { Tap("Circuit/Board/" + n); }
};

TEST_F(CircuitTest, StartAngleComesFromTheSeededSourceInQuarterTurns) {
    const int k = NextQuarter(11);
    Load(Circuit(5, {{"A", 0, false}}));
    Frames(1);
    EXPECT_FLOAT_EQ(Part("A")->r, 90.0f * k);
    EXPECT_FLOAT_EQ(Angle("A"), 90.0f * k);
}

TEST_F(CircuitTest, TileDrawnRightCountsAtOnceAndTurningItAwayTakesTheCountBack) {
    const int k = NextQuarter(3);
    Load(Circuit(5, {{"A", 90 * k, false}}));
    Frames(1);
    EXPECT_TRUE(Part("A")->correctPosition);
    EXPECT_EQ(Board()->part, 1);
    TapTile("A");
    // A clockwise quarter turn is -90, written as +270 to keep the value positive: k = 0 gives 270
    // and k = 2 gives 90.
    EXPECT_FLOAT_EQ(Angle("A"), static_cast<float>((90 * k + 270) % 360));
    EXPECT_FALSE(Part("A")->correctPosition);
    EXPECT_EQ(Board()->part, 0);
    // Three more quarter turns bring it back; it then counts again and stops taking taps.
    for (int i = 0; i < 3; ++i) TapTile("A");
    EXPECT_EQ(Board()->part, 1);
    // A tile turned right by a tap is locked, while the same tile drawn right at the start still
    // took the first tap.
    EXPECT_FALSE(Part("A")->Enabled());
    TapTile("A");
    EXPECT_FLOAT_EQ(Angle("A"), static_cast<float>(90 * k));
    EXPECT_EQ(Board()->part, 1);
}

TEST_F(CircuitTest, WrongTileCountsOnceWhenTurnedRight) {
    const int k = NextQuarter(5);
    // With k = 1 the tile starts at 90 and should end at 270; the taps take it through 0 to 270.
    const int good = (90 * k + 180) % 360;  // two clockwise quarter turns away
    Load(Circuit(5, {{"A", good, false}}));
    Frames(1);
    EXPECT_EQ(Board()->part, 0);
    TapTile("A");
    EXPECT_EQ(Board()->part, 0);
    EXPECT_FALSE(Part("A")->correctPosition);
    TapTile("A");
    EXPECT_EQ(Board()->part, 1);
    EXPECT_TRUE(Part("A")->correctPosition);
}

TEST_F(CircuitTest, FixedTileNeverTurnsNorCounts) {
    Load(Circuit(5, {{"F", 0, true}}));
    // Set before the first frame, so the angle has to survive the start, which turns other tiles
    // at random, as well as the tap.
    Find("Circuit/Board/F")->transform.SetLocalRotation(90);
    Frames(1);
    TapTile("F");
    EXPECT_FLOAT_EQ(Angle("F"), 90.0f);
    EXPECT_EQ(Board()->part, 0);
}

TEST_F(CircuitTest, SolvingOpensTheSafeShowsThePieceStopsTheTilesAndReturnsToTheRoom) {
    const int k = NextQuarter(9);
    // The right angle is one tap away and one tile is enough, so a single tap solves it. F is
    // there to show that fixed tiles are switched off too.
    Load(Circuit(1, {{"A", (90 * k + 270) % 360, false}, {"F", 0, true}}));
    Frames(1);
    EXPECT_FALSE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    TapTile("A");
    Frames(1);
    EXPECT_TRUE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    EXPECT_NE(Get<engine::SpriteRenderer>("Boiler/Safe")->sprite, nullptr);
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Circuit/Board/A")->Enabled());
    EXPECT_FALSE(Get<engine::BoxCollider2D>("Circuit/Board/F")->Enabled());
    // The mask lies under the board like the tiles but has no ElectroPart, and its collider must
    // stay on.
    EXPECT_TRUE(Get<engine::BoxCollider2D>("Circuit/Board/Mask")->Enabled());
    EXPECT_FALSE(Board()->Enabled());
    // The camera is checked only after these steps; it ends at the boiler room's 19.5 plus half a
    // unit.
    Steps(45);
    EXPECT_FLOAT_EQ(CameraAt().x, 20.0f);
    EXPECT_FLOAT_EQ(CameraAt().y, 0.0f);
}

TEST_F(CircuitTest, EveryTileDrawnRightCompletesOnTheFirstFrame) {
    const int k = NextQuarter(21);
    // The tile is right as drawn and one is needed, so the start and the completion fall in the
    // same frame, without a tap.
    Load(Circuit(1, {{"A", 90 * k, false}}));
    Frames(1);
    EXPECT_TRUE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    EXPECT_FALSE(Board()->Enabled());
}

}  // namespace
