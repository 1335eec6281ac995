/*
 * Checks the map pieces, the counted and toggling stages, and the marker that shows the player's
 * room on the map. Most tests load a small YAML scene, run a frame so its components start, act
 * through taps or direct calls, and then read object visibility and saved settings. Restore tests
 * write the saved setting before loading, because the objects take their restored state from it as
 * the scene starts. The test of the shipped map loads Level1 instead and compares its data with
 * the real views and texts.
 */
#include "HouseFixture.h"

#include <algorithm>

#include "engine/l10n/L10n.h"
#include "engine/ui/RectTransform.h"
#include "game/house/MapYouAreHere.h"
#include "game/house/Inventory.h"
#include "game/house/Maps.h"
#include "game/house/SafeBackgroundController.h"
#include "game/house/ScreenMoverController.h"
#include "game/house/Stage.h"

using namespace housetest;

namespace {

// The two pieces differ in what they are wired to. MapTipPickUp names a rack to clear and stands
// in a view with a hint button, while HallMap names only the map button. The rack sits in another
// room, so the tests also cover a reference across rooms.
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

// The scene file leaves the piece active, so its absence after the first frame comes from the
// components hiding it at start. OpenSafe changes only the picture here; the next test shows the
// piece itself by hand.
TEST_F(MapPieces, TheSafesPieceWaitsHiddenUntilTheCircuitShowsIt) {
    Frames(1);
    EXPECT_FALSE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    EXPECT_TRUE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_EQ(SafePicture(), "art/ui/slot.svg");
    Get<SafeBackgroundController>("Boiler/Safe")->OpenSafe();
    EXPECT_EQ(SafePicture(), "art/ui/slot_selected.svg");
}

// The piece is activated by hand, standing in for the solved circuit, and gets a frame before the
// tap. The setting is saved under the object's own name, so renaming a piece would lose its saved
// state.
TEST_F(MapPieces, TakingTheSafesPieceShowsTheMapAndHintAndClearsTheRack) {
    Frames(1);
    Find("Boiler/MapTipPickUp")->SetActive(true);
    Frames(1);
    Tap("Boiler/MapTipPickUp");
    EXPECT_EQ(engine::Prefs::GetInt("MapTipPickUp"), 1);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_TRUE(Find("Boiler/Hint")->ActiveSelf());
    EXPECT_FALSE(Find("Cellar/WineRack")->ActiveSelf());
    // The piece is looked up again after another frame, since a destroyed object need not leave
    // the tree during the tap itself.
    Frames(1);
    EXPECT_EQ(Find("Boiler/MapTipPickUp"), nullptr);
}

// The rack and the boiler's hint must stay as they were: a piece without a gameCollider, in a room
// without a hint button, has nothing else to change.
TEST_F(MapPieces, APlainPieceOnlyShowsTheMapButton) {
    Frames(1);
    Tap("Hall/HallMap");
    EXPECT_EQ(engine::Prefs::GetInt("HallMap"), 1);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_TRUE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_FALSE(Find("Boiler/Hint")->ActiveSelf());
}

// Uses HouseTest rather than MapPieces because that fixture loads the scene in SetUp, before the
// test body could write the setting.
TEST_F(HouseTest, AfterAReloadTheSafeIsOpenAndThePieceGone) {
    engine::Prefs::SetInt("MapTipPickUp", 1);
    Load(BOILER);
    Frames(2);
    EXPECT_EQ(Find("Boiler/MapTipPickUp"), nullptr);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_FALSE(Find("Cellar/WineRack")->ActiveSelf());
    EXPECT_EQ(Get<engine::SpriteRenderer>("Boiler/Safe")->sprite->path, "art/ui/slot_selected.svg");
}

// Vazas needs two steps and unlocks Extra along with its drawer. Box has no step count and
// switches itself off after use, so one scene covers both kinds of stage.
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

// With needs at 2, the first AddStage must neither show the drawer nor save anything; the second
// does both. Saving early would open the stand on the next load with a step still undone.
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
    // These two steps reach the needed count again on a stand that is already open. If reaching it
    // toggled the drawer, the second call would hide it.
    stand->AddStage();
    stand->AddStage();
    EXPECT_TRUE(Find("Parlour/Drawer")->ActiveSelf());
}

// The second tap would hide the lid again if the stage still toggled, so a lid still showing
// proves the switch-off worked. The stand's saved setting must stay 0, or a tap on this box would
// open the drawer at the next load.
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

// Without disableActivation the stage stays usable, so the second Open hides what the first one
// showed.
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

// "You are here": the marker stands on the room of the current view (a close-up on its room's place) while the map
// is open, and hides in a view the map does not show.
TEST_F(HouseTest, TheMapMarksTheRoomThePlayerStandsIn) {
    // Views and places pair up by index: Kitchen is marked at (14, 160) and Lock at (-335, 160).
    // Stairs is a real view left out of the list on purpose, for the case where the marker must
    // hide.
    Load(R"(  - name: Kitchen
    position: [39.5, 0]
    components: [{ScreenMoverController: {}}]
  - name: Lock
    position: [19.5, 30]
    components: [{ScreenMoverController: {}}]
  - name: Stairs
    position: [-0.5, 0]
    components: [{ScreenMoverController: {}}]
  - name: Map
    active: false
    components: [{RectTransform: {}}]
    children:
      - name: Here
        active: false
        components: [{RectTransform: {}}]
  - name: Marker
    components:
      - MapYouAreHere: {marker: Map/Here, views: [Kitchen, Lock], places: [[14, 160], [-335, 160]]}
)");
    Frames(1);
    EXPECT_FALSE(Find("Map/Here")->ActiveSelf());  // the map is closed: nothing to mark
    Find("Map")->SetActive(true);
    // Puts the camera where a view is seen, half a unit right of the view's position: Kitchen at
    // 39.5 gives 40. The frame afterwards lets the marker follow the camera.
    auto at = [&](float x, float y) {
        engine::Camera::Main()->GetTransform().SetPosition({x + 0.5f, y, -10});
        Frames(1);
    };
    auto* rect = Get<engine::RectTransform>("Map/Here");
    at(39.5f, 0);
    EXPECT_TRUE(Find("Map/Here")->ActiveSelf());
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{14, 160}));
    at(19.5f, 30);
    EXPECT_EQ(rect->anchoredPosition, (engine::Vector2{-335, 160}));
    at(-0.5f, 0);
    EXPECT_FALSE(Find("Map/Here")->ActiveSelf());
}

// The shipped map names every room it shows in both languages and knows a place for every view of the house.
TEST_F(HouseTest, TheHouseMapLabelsItsRoomsAndPlacesEveryView) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Level1", &error)) << error;
    Frames(1);
    auto* marker = Get<MapYouAreHere>("Canvas/MapToggle");
    ASSERT_NE(marker, nullptr);
    // The lists are matched by index, so a view added without its place would leave the two out of
    // step.
    EXPECT_EQ(marker->views.size(), marker->places.size());
    // Only root objects are examined, so a view nested inside a room is not required to have an
    // entry.
    for (size_t i = 0; i < engine.GetWorld().RootCount(); ++i) {
        const engine::SceneObject* root = engine.GetWorld().Root(i);
        if (!root->GetComponent<ScreenMoverController>()) continue;
        EXPECT_NE(std::find(marker->views.begin(), marker->views.end(), root->name), marker->views.end()) << root->name;
    }
    for (const char* lang : {"en", "ru"}) {
        engine::L10n::SetLanguage(lang);
        for (const char* room : {"MapBedroom", "MapHall", "MapKitchen", "MapCorridor", "MapBathroom", "MapStudy",
                                 "MapParlour", "MapBoiler", "MapCellar", "MapHere"})
            EXPECT_NE(engine::L10n::Get(room), room) << lang;
    }
    // The language is set through a static call and would otherwise carry over into later tests.
    engine::L10n::SetLanguage("en");
}

// The house map is an item and a map piece: a tap plays its grow-and-shrink on the spot, then it goes (never into
// the bar); the map button shows at once. Restored at load, it goes at once.
const char* HALL_MAP = R"(  - name: MapButton
    active: false
  - name: Hall
    position: [-0.5, 0]
    children:
      - name: HouseMap
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - BoxCollider2D: {}
          - AudioSource: {}
          - Item: {icon: art/ui/hint.svg, iconSelected: art/ui/slot_selected.svg}
          - Maps: {mapButton: MapButton}
)";

TEST_F(HouseTest, TheHouseMapPlaysItsPickUpBeforeItGoes) {
    Load(HALL_MAP);
    Frames(1);
    Tap("Hall/HouseMap");
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("HouseMap"), 1);
    float biggest = 0;
    int steps = 0;
    // The object is looked up on each pass because it is destroyed during the loop, and a kept
    // pointer would outlive it. The limit of 100 steps ends the loop if the piece never goes, and
    // the null check below then fails.
    while (Find("Hall/HouseMap") && steps < 100) {
        biggest = std::max(biggest, Find("Hall/HouseMap")->transform.localScale.x);
        Steps(1);
        ++steps;
    }
    EXPECT_GT(steps, 40);  // about 25 steps up and as many down
    EXPECT_GT(biggest, 1.4f);
    EXPECT_EQ(Find("Hall/HouseMap"), nullptr);
    // The piece also has an Item component, so this guards against it being collected like an
    // ordinary item.
    EXPECT_TRUE(Get<Inventory>("Canvas/Bar")->invItem.empty());
}

// Only one frame runs here, far less than the pick-up animation takes, so a restored piece cannot
// have played it.
TEST_F(HouseTest, ATakenHouseMapIsGoneAtLoad) {
    engine::Prefs::SetInt("HouseMap", 1);
    Load(HALL_MAP);
    Frames(1);
    EXPECT_EQ(Find("Hall/HouseMap"), nullptr);
    EXPECT_TRUE(Find("MapButton")->ActiveSelf());
}

}  // namespace
