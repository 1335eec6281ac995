// The house frame on the main camera, the in-game menu dialog, the home button and the end trigger.
#include "FlowFixture.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/flow/GameManager.h"
#include "game/flow/HomeButton.h"

using namespace flowtest;

namespace {

// Runs one small house scene frame by frame and checks the camera, the stored position, the
// objects' active flags and the scene name. The camera stands half a unit to the right of the root
// of the view it shows, and the store holds the root's x: Bedroom at 19.5 gives a camera x of 20
// and a saved x of 19.5. Tests that need a saved position write it before Load, because the start
// reads it. Flags are read with ActiveSelf, the object's own flag, so the inactive Canvas does not
// affect them.
const char* HOUSE = R"(
objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5}
      - GameManager: {firstScene: Bedroom, canvas: Canvas, menuScreen: Canvas/MenuScreen,
                      closedObjects: [Hall/Door, Hall/Lamp]}
  - name: Canvas
    active: false
    children:
      - name: MenuScreen
        active: false
      - name: Loading
        active: false
      - name: Home
        components:
          - HomeButton: {loadingScreen: Canvas/Loading}
  - name: Bedroom
    position: [19.5, 0, 0]
  - name: Hall
    position: [-0.5, 0, 0]
    children:
      - name: Door
        active: false
      - name: Lamp
        active: false
      - name: EndTrigger
        position: [1.5, 0, 0]
        components:
          - BoxCollider2D: {size: [1, 1]}
          - Lastscene: {loadingScreen: Canvas/Loading}
)";

class HouseFrame : public FlowTest {
protected:
    engine::Vector3 CameraAt() { return Find("MainCamera")->transform.Position(); }
    float SavedX() { return engine::Prefs::GetFloat("SavedCameraPositionX"); }
    float SavedY() { return engine::Prefs::GetFloat("SavedCameraPositionY"); }
};

TEST_F(HouseFrame, ANewGameStartsOnTheFirstViewAndMarksTheHouseEntered) {
    Load(HOUSE);
    Frames(1);
    EXPECT_EQ(CameraAt(), engine::Vector3(20, 0, -10));
    EXPECT_EQ(engine::Prefs::GetInt("NotFirstLaunch"), 1);
    EXPECT_EQ(engine::Prefs::GetInt("AllowRateNextLaunch"), 1);
    // The frame that places the camera also saves its position, so a new game has a stored view
    // after one frame.
    EXPECT_EQ(SavedX(), 19.5f);
    EXPECT_EQ(SavedY(), 0.0f);
}

TEST_F(HouseFrame, TheSavedViewIsRestoredAndTheCameraSavedEveryFrame) {
    engine::Prefs::SetFloat("SavedCameraPositionX", 139.5f);
    engine::Prefs::SetFloat("SavedCameraPositionY", 30);
    Load(HOUSE);
    Frames(1);
    // Only x carries the half unit: 139.5 becomes 140, while y is 30 in the store and on the
    // camera.
    EXPECT_EQ(CameraAt(), engine::Vector3(140, 30, -10));
    auto* gm = Get<GameManager>("MainCamera");
    EXPECT_EQ(gm->posX, 139.5f);
    EXPECT_EQ(gm->posY, 30.0f);

    Find("MainCamera")->transform.SetPosition({60, 0, -10});
    Frames(1);
    EXPECT_EQ(SavedX(), 59.5f);
    EXPECT_EQ(SavedY(), 0.0f);

    Reload(HOUSE);  // leaving and coming back through Continue
    Frames(1);
    // The 59.5 saved above comes back as 60, so saving and restoring does not drift by the half
    // unit.
    EXPECT_EQ(CameraAt(), engine::Vector3(60, 0, -10));
}

// A saved x of exactly 0 reads as "no saved position".
TEST_F(HouseFrame, ASavedXOfZeroStartsOnTheFirstView) {
    engine::Prefs::SetFloat("SavedCameraPositionX", 0.0f);
    // This y must be dropped together with the x: the camera ends at y 0, not 30.
    engine::Prefs::SetFloat("SavedCameraPositionY", 30);
    Load(HOUSE);
    Frames(1);
    EXPECT_EQ(CameraAt(), engine::Vector3(20, 0, -10));
}

TEST_F(HouseFrame, OpeningTheLockRevealsTheHouseAndGoesToTheHall) {
    Load(HOUSE);
    Frames(1);
    Get<GameManager>("MainCamera")->OpenTheLock();
    EXPECT_TRUE(world.Find("Canvas", true)->ActiveSelf());
    EXPECT_TRUE(world.FindByPath("Hall/Door")->ActiveSelf());
    EXPECT_TRUE(world.FindByPath("Hall/Lamp")->ActiveSelf());
    // Checked before another frame runs, so the jump has to happen inside OpenTheLock().
    EXPECT_EQ(CameraAt(), engine::Vector3(0, 0, -10));
    Frames(1);
    EXPECT_EQ(SavedX(), -0.5f);
}

TEST_F(HouseFrame, TheMenuDialogOpensAndClosesWithoutTouchingTheStore) {
    Load(HOUSE);
    Frames(1);
    // Copied after the first frame, because that frame writes flags and the camera position
    // itself.
    const auto before = store.Entries();
    auto* gm = Get<GameManager>("MainCamera");
    engine::SceneObject* dialog = world.FindByPath("Canvas/MenuScreen");
    gm->OpenMenuDialog();
    EXPECT_TRUE(dialog->ActiveSelf());
    gm->CloseMenuDialog();
    EXPECT_FALSE(dialog->ActiveSelf());
    EXPECT_EQ(store.Entries(), before);
}

TEST_F(HouseFrame, HomeButtonCoversTheScreenAndLoadsTheMenuHalfASecondLater) {
    Load(HOUSE);
    Frames(1);
    Get<HomeButton>("Canvas/Home")->BackToMenu();
    EXPECT_TRUE(world.FindByPath("Canvas/Loading")->ActiveSelf());
    // At 60 frames a second the delay is 30 frames: 25 fall short of it and 35 are past it.
    Frames(25);
    EXPECT_EQ(engine.SceneName(), "");
    Frames(10);
    EXPECT_EQ(engine.SceneName(), "Menu");
}

TEST_F(HouseFrame, ATapOnTheEndTriggerLoadsTheEndSceneHalfASecondLater) {
    Load(HOUSE);
    // Must be set before the first frame, which picks the start view, so that the camera begins at
    // the hall.
    Get<GameManager>("MainCamera")->firstScene = world.Find("Hall");
    Frames(1);
    // The trigger stands 1.5 units right of the hall's centre, the camera half a unit: 1 unit = 144 px right.
    engine.GetInput().Tap({640 + 144, 360});
    Frames(1);
    EXPECT_TRUE(world.FindByPath("Canvas/Loading")->ActiveSelf());
    // The tap's frame counts too, so this makes 25 of the 30 frames.
    Frames(24);
    EXPECT_EQ(engine.SceneName(), "");
    Frames(10);
    EXPECT_EQ(engine.SceneName(), "lastscene");
}

}  // namespace
