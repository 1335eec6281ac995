#include "HouseFixture.h"

#include "game/house/Maps.h"
#include "game/house/SafeBackgroundController.h"
#include "game/house/ScreenMoverController.h"
#include "game/house/Stage.h"

using namespace housetest;

namespace {

const char* BOILER = R"(  - name: MapButton
    active: false
  - name: Cellar
    position: [139.5, 0]
    children:
      - name: WineRack
  - name: Boiler
    position: [159.5, 0]
    components:
      - ScreenMoverController: {hintButton: Boiler/Hint}
    children:
      - name: Hint
        active: false
      - name: Safe
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - SafeBackgroundController: {openSafeSprite: art/ui/slot_selected.svg}
      - name: MapTipPickUp
        components:
          - BoxCollider2D: {size: [1, 1]}
          - Maps: {mapButton: MapButton, gameCollider: Cellar/WineRack}
  - name: Hall
    position: [-0.5, 0]
    children:
      - name: HallMap
        components:
          - Maps: {mapButton: MapButton}
)";

class MapPieces : public HouseTest {
protected:
    void SetUp() override { Load(BOILER); }
    std::string SafePicture() { return Get<engine::SpriteRenderer>("Boiler/Safe")->sprite->path; }
};

TEST_F(MapPieces, TheSafesPieceWaitsHiddenUntilTheCircuitShowsIt) {
    Frames(1);
    EXPECT_FALSE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    EXPECT_TRUE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_EQ(SafePicture(), "art/ui/slot.svg");
    Get<SafeBackgroundController>("Boiler/Safe")->OpenSafe();
    EXPECT_EQ(SafePicture(), "art/ui/slot_selected.svg");
}

TEST_F(MapPieces, TakingTheSafesPieceShowsTheMapAndHintAndClearsTheRack) {
    Frames(1);
    Find("Boiler/MapTipPickUp")->SetActive(true);
    Frames(1);
    Tap("Boiler/MapTipPickUp");
    EXPECT_EQ(engine::Prefs::GetInt("MapTipPickUp"), 1);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_TRUE(Find("Boiler/Hint")->ActiveSelf());
    EXPECT_FALSE(Find("Cellar/WineRack")->ActiveSelf());
    Frames(1);
    EXPECT_EQ(Find("Boiler/MapTipPickUp"), nullptr);
}

TEST_F(MapPieces, APlainPieceOnlyShowsTheMapButton) {
    Frames(1);
    Tap("Hall/HallMap");
    EXPECT_EQ(engine::Prefs::GetInt("HallMap"), 1);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_TRUE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_FALSE(Find("Boiler/Hint")->ActiveSelf());
}

TEST_F(HouseTest, AfterAReloadTheSafeIsOpenAndThePieceGone) {
    engine::Prefs::SetInt("MapTipPickUp", 1);
    Load(BOILER);
    Frames(2);
    EXPECT_EQ(Find("Boiler/MapTipPickUp"), nullptr);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_FALSE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_EQ(Get<engine::SpriteRenderer>("Boiler/Safe")->sprite->path, "art/ui/slot_selected.svg");
}

const char* STAND = R"(  - name: Parlour
    position: [119.5, 0]
    children:
      - name: Vazas
        components:
          - Stage: {obj: Parlour/Drawer, needs: 2, unl: Parlour/Extra}
      - name: Drawer
        active: false
      - name: Extra
        active: false
      - name: Box
        components:
          - BoxCollider2D: {size: [1, 1]}
          - Stage: {obj: Parlour/Lid, disableActivation: true}
      - name: Lid
        active: false
)";

TEST_F(HouseTest, TheStandOpensAtItsLastStepAndRemembersIt) {
    Load(STAND);
    Frames(1);
    auto* stand = Get<Stage>("Parlour/Vazas");
    stand->AddStage();
    EXPECT_FALSE(Find("Parlour/Drawer")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("VazasRoom"), 0);
    stand->AddStage();
    EXPECT_TRUE(stand->opened);
    EXPECT_TRUE(Find("Parlour/Drawer")->ActiveSelf());
    EXPECT_TRUE(Find("Parlour/Extra")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("VazasRoom"), 1);
}

TEST_F(HouseTest, AReloadedStandShowsItsDrawerAndTheVasesStepsKeepItOpen) {
    engine::Prefs::SetInt("VazasRoom", 1);
    Load(STAND);
    Frames(1);
    EXPECT_TRUE(Find("Parlour/Drawer")->ActiveSelf());
    EXPECT_TRUE(Find("Parlour/Extra")->ActiveSelf());
    // Both vases' restores step the stand again.
    auto* stand = Get<Stage>("Parlour/Vazas");
    stand->AddStage();
    stand->AddStage();
    EXPECT_TRUE(Find("Parlour/Drawer")->ActiveSelf());
}

TEST_F(HouseTest, ATappedStageTogglesAndAOnceOnlyOneSwitchesOff) {
    Load(STAND);
    Frames(1);
    Tap("Parlour/Box");
    EXPECT_TRUE(Find("Parlour/Lid")->ActiveSelf());
    EXPECT_FALSE(Get<Stage>("Parlour/Box")->Enabled());
    Tap("Parlour/Box");  // switched off: the tap no longer reaches it
    EXPECT_TRUE(Find("Parlour/Lid")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("VazasRoom"), 0);
}

TEST_F(HouseTest, OpenTogglesAMapPanelBoundToAButton) {
    Load(R"(  - name: MapToggle
    components:
      - Stage: {obj: MapPanel}
  - name: MapPanel
    active: false
)", false);
    Frames(1);
    auto* toggle = Get<Stage>("MapToggle");
    toggle->Open();
    EXPECT_TRUE(Find("MapPanel")->ActiveSelf());
    toggle->Open();
    EXPECT_FALSE(Find("MapPanel")->ActiveSelf());
}

}  // namespace
