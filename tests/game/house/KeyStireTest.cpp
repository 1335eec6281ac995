// Pin lock: the room spot, the close-up's flags and the pins' walk.
#include "HouseFixture.h"

#include "engine/physics/Collider2D.h"
#include "game/house/GameKeyTriggerController.h"
#include "game/house/KeyManager.h"
#include "game/house/KeyStire.h"
#include "game/house/ScreenMoverController.h"

#include <string>

namespace {

using housetest::HouseTest;

// A cabinet with a lock of `pins` pins needing the given positions; the lock starts hidden.
std::string PinLock(const std::vector<int>& needs) {
    // Builds one "false" and one pin per entry of `needs`, since keyPersonalId is the pin's index
    // into `stays`. For {1, 2} this gives "false, false" and the pins Pin0 and Pin1, one unit
    // apart.
    std::string falses, pins;
    for (size_t k = 0; k < needs.size(); ++k) {
        falses += std::string(k ? ", " : "") + "false";
        // The leading spaces matter: they make the pins children of PinLock in the text below.
        pins += "              - {name: Pin" + std::to_string(k) + ", position: [" + std::to_string(k) +
                ", -0.85, 0], components: [{KeyStire: {keyPersonalId: " + std::to_string(k) +
                ", needPosition: " + std::to_string(needs[k]) + "}}, {BoxCollider2D: {size: [0.5, 1.1]}}]}\n";
    }
    // The lock is inactive, so its pins do not run until the cabinet is tapped. Its 13 by 7
    // collider is the background that closes the close-up, and `script` names the drawer that
    // appears once the lock opens.
    return R"(
  - name: Kitchen
    position: [-0.5, 0, 0]
    children:
      - name: Cabinet
        components:
          - GameKeyTriggerController: {gameKeyController: Kitchen/Cabinet/PinLock}
          - BoxCollider2D: {size: [1.6, 1.2]}
        children:
          - name: PinLock
            active: false
            components:
              - KeyManager: {stays: [)" +
           falses + R"(], mycamera: Kitchen/Cabinet/PinLock, script: Kitchen/Drawer}
              - BoxCollider2D: {size: [13, 7]}
            children:
)" + pins + R"(
      - {name: Drawer, active: false}
)";
}

class PinLockTest : public HouseTest {
protected:
    engine::SceneObject* Lock() { return Find("Kitchen/Cabinet/PinLock"); }
    engine::SceneObject* Drawer() { return Find("Kitchen/Drawer"); }
    KeyStire* Pin(int k) { return Get<KeyStire>("Kitchen/Cabinet/PinLock/Pin" + std::to_string(k)); }
    // The frame after the tap gives the pins their first run, in which a pin that needs position 0
    // already sets its flag.
    void Open() {
        Tap("Kitchen/Cabinet");
        Frames(1);
    }
};

// A pin moves 0.75 per position and turns round at both ends. Six taps pass the turn at 2 and the
// one at 0, and the height is compared with the start each time, so a drift would add up and show.
TEST_F(PinLockTest, PinWalksZeroOneTwoOneZeroInSteps) {
    Load(PinLock({1, 2, 0}));
    Open();
    KeyStire* pin = Pin(0);
    const float y0 = pin->GetTransform().Position().y;
    EXPECT_FLOAT_EQ(pin->finalCoeff, 1.0f);  // 1280x720 is ratio 1.78
    const int expected[] = {1, 2, 1, 0, 1, 2};
    const float heights[] = {0.75f, 1.5f, 0.75f, 0.0f, 0.75f, 1.5f};
    for (int t = 0; t < 6; ++t) {
        Tap("Kitchen/Cabinet/PinLock/Pin0");
        EXPECT_EQ(pin->positionNumber, expected[t]) << "tap " << t + 1;
        EXPECT_NEAR(pin->GetTransform().Position().y - y0, heights[t], 1e-4) << "tap " << t + 1;
    }
}

// The camera fits the view, so a pin steps the same world distance on every screen shape.
class PinStepOnScreen : public PinLockTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// The screen is set before loading, so the scene starts with that shape already in place.
TEST_P(PinStepOnScreen, IsTheSameWorldDistance) {
    engine::Screen::Set(GetParam().first, GetParam().second);
    Load(PinLock({1}));
    Open();
    const float y0 = Pin(0)->GetTransform().Position().y;
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    EXPECT_FLOAT_EQ(Pin(0)->finalCoeff, 1.0f);
    EXPECT_NEAR(Pin(0)->GetTransform().Position().y - y0, 0.75f, 1e-4);
}

// Width to height ratios of about 1.78, 1.3, 2.17 and 1.
INSTANTIATE_TEST_SUITE_P(Screens, PinStepOnScreen,
                         ::testing::Values(std::pair{1280, 720}, std::pair{1404, 1080}, std::pair{2340, 1080},
                                           std::pair{1000, 1000}));

// Pin2 needs 0 and is right from the start. Pin0 gets there with one tap, Pin1 only with its
// second, and that tap opens the drawer at once, with no frame in between.
TEST_F(PinLockTest, OpensWhenEveryPinStandsRightAndNotBefore) {
    Load(PinLock({1, 2, 0}));
    Open();
    auto* lock = Get<KeyManager>("Kitchen/Cabinet/PinLock");
    EXPECT_EQ(lock->stays, (std::vector<bool>{false, false, true}));
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    Tap("Kitchen/Cabinet/PinLock/Pin1");
    EXPECT_FALSE(Drawer()->ActiveSelf());
    Tap("Kitchen/Cabinet/PinLock/Pin1");
    EXPECT_TRUE(Drawer()->ActiveSelf());
    EXPECT_FALSE(Lock()->ActiveSelf());
}

// Pin1 stays at 0 though it needs 1, which keeps the lock shut while Pin0 reaches 1 and then moves
// on to 2.
TEST_F(PinLockTest, PinLeavingItsPositionClearsItsFlag) {
    Load(PinLock({1, 1}));
    Open();
    auto* lock = Get<KeyManager>("Kitchen/Cabinet/PinLock");
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    EXPECT_TRUE(lock->stays[0]);
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    EXPECT_FALSE(lock->stays[0]);
}

// No pin is ever tapped: the single frame in Open() is enough to set all seven flags, show the
// drawer and hide the lock.
TEST_F(PinLockTest, AllZeroLockOpensOnItsFirstFrame) {
    Load(PinLock({0, 0, 0, 0, 0, 0, 0}));
    Open();
    EXPECT_TRUE(Drawer()->ActiveSelf());
    EXPECT_FALSE(Lock()->ActiveSelf());
}

// Tap() hands the tap straight to the object without looking for a collider, so the spot's
// collider has to be checked by itself. Closing through the background must not open the drawer.
TEST_F(PinLockTest, RoomSpotSwitchesItsColliderOffAndTheBackgroundGivesItBack) {
    Load(PinLock({1, 2}));
    auto* spot = Get<engine::BoxCollider2D>("Kitchen/Cabinet");
    Open();
    EXPECT_TRUE(Lock()->ActiveSelf());
    EXPECT_FALSE(spot->Enabled());
    Tap("Kitchen/Cabinet/PinLock");
    EXPECT_FALSE(Lock()->ActiveSelf());
    EXPECT_TRUE(spot->Enabled());
    EXPECT_FALSE(Drawer()->ActiveSelf());
}

// Pin0 needs two taps, one before closing and one after. Had reopening put it back to 0, the
// second tap would only bring it to 1 and the drawer would stay shut.
TEST_F(PinLockTest, PinsKeepTheirPlacesWhenTheCloseUpIsReopened) {
    Load(PinLock({2, 1}));
    Open();
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    Tap("Kitchen/Cabinet/PinLock");  // closed
    Open();
    EXPECT_EQ(Pin(0)->positionNumber, 1);
    Tap("Kitchen/Cabinet/PinLock/Pin0");
    Tap("Kitchen/Cabinet/PinLock/Pin1");
    EXPECT_TRUE(Drawer()->ActiveSelf());
}

}  // namespace
