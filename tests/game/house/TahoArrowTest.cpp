// Gauge: pumping, the creep back to rest, reaching the mark, and the door restored at load.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "game/house/TahoArrow.h"
#include "game/house/TahoButton.h"
#include "game/house/TahoDoorController.h"

namespace {

using housetest::HouseTest;

// Scene for all gauge tests. The door starts inactive, so seeing it active proves that something
// opened it. The needle's camera field points at GaugeCloseUp, the parent of the needle, the mark
// and the button, so hiding it takes the whole gauge away.
const char* BOILER = R"(
  - name: Boiler
    position: [-0.5, 0, 0]
    components:
      - TahoDoorController: {doorObject: Boiler/TahoDoor, tahoObject: Boiler/TahoMachine}
    children:
      - {name: TahoDoor, active: false}
      - {name: TahoMachine, components: [{CircleCollider2D: {radius: 0.8}}]}
      - name: GaugeCloseUp
        children:
          - {name: GaugeNeedle, components: [{TahoArrow: {door: Boiler/TahoDoor, camera: Boiler/GaugeCloseUp}},
                                             {BoxCollider2D: {isTrigger: true}}]}
          - {name: GaugeMark, components: [{BoxCollider2D: {size: [0.25, 0.25]}}]}
          - {name: PumpButton, components: [{TahoButton: {arrowTransform: Boiler/GaugeCloseUp/GaugeNeedle}}]}
)";

class GaugeTest : public HouseTest {
protected:
    engine::Transform& Needle() { return Find("Boiler/GaugeCloseUp/GaugeNeedle")->transform; }
    // Taps without running frames in between, so the needle gets no time to creep back between the
    // pumps.
    void Pump(int n) {
        for (int i = 0; i < n; ++i) Tap("Boiler/GaugeCloseUp/PumpButton");
    }
};

// Thirty frames of creep at a quarter degree would give 7.5 degrees, so this catches a needle that
// moves on past its rest position.
TEST_F(GaugeTest, NeedleAtRestStaysAtZero) {
    Load(BOILER);
    Frames(30);
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 0.0f);
}

// A clockwise turn lowers the angle, which is read within one full circle: 0 - 5 becomes 355. The
// creep adds 0.25 per frame, so 1 frame gives 355.25, 18 more add 4.5 for 359.75, and the
// twentieth reaches the wrap.
TEST_F(GaugeTest, PumpTurnsFiveDegreesClockwiseAndTheNeedleCreepsBackToZero) {
    Load(BOILER);
    Frames(1);
    Pump(1);
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 355.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 355.25f);
    Frames(18);
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 359.75f);
    Frames(1);  // 360 wraps to 0, where the creep stops
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 0.0f);
}

TEST_F(GaugeTest, PumpingFasterThanTheCreepClimbs) {
    Load(BOILER);
    Frames(1);
    for (int i = 0; i < 8; ++i) {
        Pump(1);
        // Four frames give back 4 * 0.25 = 1 degree of the 5 just pumped. Eight rounds end at 360
        // - 32 = 328.
        Frames(4);  // one pump every four frames: net 4 degrees up
    }
    EXPECT_FLOAT_EQ(Needle().LocalRotation(), 360.0f - 8 * 4.0f);
}

TEST_F(GaugeTest, ReachingTheMarkOpensTheDoorForGood) {
    Load(BOILER);
    Frames(1);
    Pump(3);
    // The handler is called directly with the mark's collider, so the result does not depend on
    // the needle really overlapping the mark.
    Get<TahoArrow>("Boiler/GaugeCloseUp/GaugeNeedle")
        ->OnTriggerEnter2D(*Get<engine::Collider2D>("Boiler/GaugeCloseUp/GaugeMark"));
    EXPECT_EQ(engine::Prefs::GetInt("TahoDoorOpened"), 1);
    EXPECT_TRUE(Find("Boiler/TahoDoor")->ActiveSelf());
    EXPECT_FALSE(Find("Boiler/GaugeCloseUp")->ActiveSelf());
    EXPECT_FALSE(Get<TahoArrow>("Boiler/GaugeCloseUp/GaugeNeedle")->Enabled());
}

// The disabled collider on TahoMachine is what keeps the solved mechanism from being tapped again;
// the door is shown from the entry alone, without any pumping.
TEST_F(GaugeTest, OpenedDoorIsRestoredAndTheMechanismNoLongerOpensTheGauge) {
    engine::Prefs::SetInt("TahoDoorOpened", 1);
    Load(BOILER);
    Frames(1);
    EXPECT_TRUE(Find("Boiler/TahoDoor")->ActiveSelf());
    EXPECT_FALSE(Get<engine::CircleCollider2D>("Boiler/TahoMachine")->Enabled());
}

TEST_F(GaugeTest, ClosedDoorStaysClosedAtLoad) {
    Load(BOILER);
    Frames(1);
    EXPECT_FALSE(Find("Boiler/TahoDoor")->ActiveSelf());
    EXPECT_TRUE(Get<engine::CircleCollider2D>("Boiler/TahoMachine")->Enabled());
}

}  // namespace
