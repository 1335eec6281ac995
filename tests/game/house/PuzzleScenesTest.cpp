// The puzzle close-ups as shipped: each file loads into a house with the rooms it refers to, and the puzzles
// answer real taps on the screen where the player sees them.
#include "HouseFixture.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Assets.h"
#include "engine/l10n/L10n.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/house/ElectroManager.h"
#include "game/house/ElectroPart.h"
#include "game/house/KeyManager.h"
#include "game/house/Manager.h"

#include <yaml-cpp/yaml.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using housetest::HouseTest;

// Stand-ins for the rooms the close-ups point into, and the hint line.
const char* ROOMS = R"(
  - name: Hint
    components: [{CanvasGroup: {alpha: 0}}, {HintController: {}}, {AudioSource: {}}]
    children: [{name: Line, components: [{Text: {}}]}]
  - name: Hall
    position: [-0.5, 0, 0]
  - name: Bathroom
    position: [79.5, 0, 0]
  - name: Cellar
    position: [139.5, 0, 0]
  - name: Kitchen
    position: [39.5, 0, 0]
    children:
      - name: PinLockCabinet
        position: [0.6, -0.6, 0]
        components: [{GameKeyTriggerController: {gameKeyController: Kitchen/PinLockCabinet/PinLock}},
                     {BoxCollider2D: {size: [1.6, 1.2]}}]
        children:
          - include: puzzles/PinLock.yaml
      - {name: DrawerOpen, active: false}
  - name: Bedroom
    position: [19.5, 0, 0]
  - name: Study
    position: [99.5, 0, 0]
    components: [{ScreenMoverController: {hintButton: Study/HintButton}}]
    children:
      - {name: HintButton}
      - {name: Minigame, components: [{CameraActive: {camera: Study/ClockCloseUp}}, {BoxCollider2D: {size: [1.1, 1.4]}}]}
      - {name: Key2, active: false}
      - {name: KeySound, active: false}
      - include: puzzles/Clock.yaml
  - name: Boiler
    position: [159.5, 0, 0]
    children:
      - {name: TahoDoor, active: false}
      - {name: TahoMachine, position: [-2.2, -0.3, 0], components: [{CameraActive: {camera: Boiler/GaugeCloseUp}}, {CircleCollider2D: {radius: 0.8}}]}
      - include: puzzles/Gauge.yaml
      - {name: Safe, components: [{SpriteRenderer: {sprite: art/house/puzzles/safe_closed}},
                                  {SafeBackgroundController: {openSafeSprite: art/house/puzzles/safe_open}}]}
      - {name: MapTipPickUp, active: false}
)";

// Overlays live inside their rooms: an include among a room's children is replaced by the file's objects here.
void SpliceChildIncludes(YAML::Node list) {
    // The list arrives by value, but a YAML::Node is a handle to shared data, so what is assigned
    // to an item here changes the caller's document. An entry without children is passed over.
    for (YAML::Node item : list) {
        YAML::Node kids = item["children"];
        if (!kids) continue;
        // The children are rebuilt into a new sequence instead of being edited while they are
        // walked. Order is kept: the objects of an included file stand exactly where their include
        // entry stood.
        YAML::Node spliced(YAML::NodeType::Sequence);
        for (YAML::Node kid : kids) {
            if (!kid["include"]) {
                spliced.push_back(kid);
                continue;
            }
            // Include paths are relative to the scenes folder, so "puzzles/Clock.yaml" is read
            // from "scenes/puzzles/Clock.yaml". Only the file's "objects" list is taken over.
            std::ifstream in(engine::Assets::PathOf("scenes/" + kid["include"].as<std::string>()));
            std::stringstream text;
            text << in.rdbuf();
            for (YAML::Node o : YAML::Load(text.str())["objects"]) spliced.push_back(o);
        }
        // Recursing after the splice means that children of the objects just brought in are
        // handled too, so an included file may have includes among its own objects' children.
        SpliceChildIncludes(spliced);
        item["children"] = spliced;
    }
}

class PuzzleScenes : public HouseTest {
protected:
    // Includes reach the world in two ways. Those nested in ROOMS are spliced before loading, so
    // the pin lock, the clock and the gauge are present in every test, even with an empty list.
    // The files named in the argument become top-level include entries, which are left for the
    // scene loader to resolve.
    void LoadPuzzles(std::initializer_list<const char*> files) {
        std::string text = std::string(housetest::HOUSE_FRAME) + ROOMS;
        // The two-space indent matches the entries of ROOMS, so each line continues the same
        // object list. A different indent would break the document or attach the entry elsewhere.
        for (const char* f : files) text += std::string("  - include: puzzles/") + f + "\n";
        YAML::Node doc = YAML::Load(text);
        SpliceChildIncludes(doc["objects"]);
        // The loader takes text, so the edited tree is written out again before it is handed over.
        YAML::Emitter out;
        out << doc;
        engine::SceneLoader::LoadText(engine.GetWorld(), out.c_str(), "test.yaml", engine::Assets::Root());
        Frames(1);
    }
    // Puts the camera straight in front of a view without walking there through doors. The view's
    // origin lies half a unit left of the camera's centre: the Kitchen at 39.5 gives a camera x of
    // 40. The frame afterwards lets the move take effect before a test taps.
    void StandOn(const std::string& view) {
        const engine::Vector3 v = Find(view)->transform.Position();
        engine::FindObject("MainCamera")->transform.SetPosition({v.x + 0.5f, v.y, -10});
        Frames(1);
    }
    // Taps the object's place in the world, so the camera must already stand on its view: call
    // StandOn first.
    void TapOn(const std::string& path) { TapAt(Find(path)->transform.Position()); }
};

TEST_F(PuzzleScenes, EveryCloseUpLoads) {
    LoadPuzzles({"Lock.yaml", "StoneWall.yaml", "VentCloseUp.yaml", "Keypad.yaml", "Circuit.yaml"});
    // Five of these come from the files named above and three from the includes inside ROOMS. The
    // check does not stop at the first missing view, and the message names each one.
    for (const char* view : {"Lock", "StoneWall", "VentCloseUp", "Keypad", "Circuit", "Kitchen/PinLockCabinet/PinLock",
                             "Study/ClockCloseUp", "Boiler/GaugeCloseUp"})
        EXPECT_NE(Find(view), nullptr) << view;
    EXPECT_EQ(Get<ElectroManager>("Circuit/CircuitBoard")->need, 6);
}

TEST_F(PuzzleScenes, KeypadTakesTheCodeFromTapsOnItsButtons) {
    LoadPuzzles({"Keypad.yaml"});
    StandOn("Keypad");
    // The code is asked from the game instead of being written down here, so the test holds for
    // whatever code is in force. The loop relies on each button being named after its digit, as in
    // "Button1".
    const std::string code = Manager::KeypadCode();
    for (char c : code) TapOn(std::string("Keypad/Button") + c);
    Frames(1);
    // Each digit stands in its own place of the display.
    for (size_t k = 0; k < code.size(); ++k)
        EXPECT_EQ(Get<engine::WorldText>("Keypad/KeypadText/Digit" + std::to_string(k))->text, std::string(1, code[k]));
    // Scene name and load error are searched together, so the check below passes whether "Level2"
    // was loaded or the attempt failed with an error naming it. What matters is that the right
    // code asked for that scene.
    TapOn("Keypad/ButtonEnter");
    // The scene change happens at the end of the tap's frame.
    EXPECT_NE((engine.SceneName() + " " + engine.LoadError()).find("Level2"), std::string::npos);
}

TEST_F(PuzzleScenes, AWrongCodeBuzzesAndFlashesTheDisplayRed) {
    LoadPuzzles({"Keypad.yaml"});
    StandOn("Keypad");
    // Three digits fill places 0 to 2, so Digit2 reads "3" and Digit3 is still empty. The hint
    // line must also be empty until Enter is tapped, which shows that typing alone is not judged.
    for (char c : std::string("123")) TapOn(std::string("Keypad/Button") + c);
    Frames(1);
    EXPECT_EQ(Get<engine::WorldText>("Keypad/KeypadText/Digit2")->text, "3");
    EXPECT_EQ(Get<engine::WorldText>("Keypad/KeypadText/Digit3")->text, "");
    EXPECT_EQ(Get<engine::Text>("Hint/Line")->text, "");
    TapOn("Keypad/ButtonEnter");
    EXPECT_TRUE(Find("Keypad/WrongFlash")->ActiveSelf());
    EXPECT_EQ(Get<engine::AudioSource>("Keypad/KeypadManager")->playCount, 1);
    // The line says it in words, in the frame of the tap.
    EXPECT_EQ(Get<engine::Text>("Hint/Line")->text, engine::L10n::Get("WrongCode"));
    EXPECT_GT(Get<engine::CanvasGroup>("Hint")->alpha, 0.95f);
    // The flash, the buzz and the line are checked right after the tap, while the cleared display
    // is checked one frame later.
    Frames(1);
    EXPECT_EQ(Get<engine::WorldText>("Keypad/KeypadText/Digit0")->text, "");
    // Turns the flash time into frames at 60 a second, with two more to get past the end. A flash
    // of half a second, for example, would wait 30 + 2 = 32 frames.
    Frames(static_cast<int>(Manager::WRONG_FLASH_SECONDS * 60) + 2);
    EXPECT_FALSE(Find("Keypad/WrongFlash")->ActiveSelf());
    // A wrong code must not have asked for any scene change, even after the flash is over.
    EXPECT_EQ(engine.PendingScene(), "");
}

// Every moving part answers its tap with its own sound as it moves; a fixed tile knocks and stays put.
TEST_F(PuzzleScenes, PinsHandsAndTilesSoundOnEveryTap) {
    LoadPuzzles({"Circuit.yaml"});
    struct Row {
        const char* view;
        const char* part;
        const char* clip;
        // Whether the tap should change the part's position or rotation; the sound is expected
        // either way.
        bool turns;
    };
    const Row rows[] = {
        {"Kitchen", "Kitchen/PinLockCabinet/PinLock/Pin1", "sounds/pin_click", true},
        {"Study", "Study/ClockCloseUp/ArrowHour", "sounds/clock_tick", true},
        {"Circuit", "Circuit/CircuitBoard/Tile_1_1", "sounds/circuit_turn", true},
        {"Circuit", "Circuit/CircuitBoard/Tile_0_0", "sounds/refuse", false},
    };
    // The pin lock and the clock are switched on directly, because this test is about their parts
    // and not about the taps that open the close-ups.
    Find("Kitchen/PinLockCabinet/PinLock")->SetActive(true);
    Find("Study/ClockCloseUp")->SetActive(true);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.part);
        StandOn(row.view);
        auto* sound = Get<engine::AudioSource>(row.part);
        // A missing source or clip ends the whole test here, since the lines below would read
        // through a null pointer. The trace names the part that failed.
        ASSERT_NE(sound, nullptr);
        ASSERT_TRUE(sound->clip);
        EXPECT_NE(sound->clip->path.find(row.clip), std::string::npos) << sound->clip->path;
        // The transform is held by reference but place and angle are copies, so after the tap the
        // old values can be compared with the new ones. A change in either counts as movement,
        // which covers parts that slide as well as parts that turn.
        const engine::Transform& t = Find(row.part)->transform;
        const engine::Vector3 place = t.localPosition;
        const float angle = t.LocalRotation();
        Tap(row.part);
        EXPECT_EQ(sound->playCount, 1);
        const bool moved = t.localPosition != place || t.LocalRotation() != angle;
        EXPECT_EQ(moved, row.turns);
    }
}

TEST_F(PuzzleScenes, CircuitTilesTakeTapsUntilTheBoardIsSolved) {
    LoadPuzzles({"Circuit.yaml"});
    StandOn("Circuit");
    // Four taps on every turning tile always solve it: a wrong tile stops taking taps once right, a tile drawn
    // right goes round once. The board then returns the player to the boiler room.
    auto* board = Get<ElectroManager>("Circuit/CircuitBoard");
    for (ElectroPart* tile : Find("Circuit/CircuitBoard")->GetComponentsInChildren<ElectroPart>()) {
        if (tile->partFixed) continue;
        // The board's enabled state is asked before each tap, so tapping stops as soon as the
        // board switches itself off, even in the middle of a tile's four taps.
        for (int k = 0; k < 4 && board->Enabled(); ++k) TapOn(tile->Object().Path());
    }
    Frames(1);
    EXPECT_TRUE(Find("Boiler/MapTipPickUp")->ActiveSelf());
    Steps(45);
    // The Boiler room stands at 159.5 and the camera half a unit to its right, hence 160.
    EXPECT_FLOAT_EQ(CameraAt().x, 160.0f);
}

TEST_F(PuzzleScenes, PinLockOpensFromTheCandlePattern) {
    LoadPuzzles({});
    StandOn("Kitchen");
    TapOn("Kitchen/PinLockCabinet");
    // Entry k is the number of taps for pin k + 1: pin 1 gets one, pin 2 two, pins 3 and 7 none.
    // That makes eight taps in all, and the lock must open without a separate confirming tap.
    const int taps[] = {1, 2, 0, 1, 2, 2, 0};
    for (int k = 0; k < 7; ++k)
        for (int t = 0; t < taps[k]; ++t) TapOn("Kitchen/PinLockCabinet/PinLock/Pin" + std::to_string(k + 1));
    EXPECT_TRUE(Find("Kitchen/DrawerOpen")->ActiveSelf());
    EXPECT_FALSE(Find("Kitchen/PinLockCabinet/PinLock")->ActiveSelf());
}

TEST_F(PuzzleScenes, ClockHandsSetToTheirMarksDropTheKey) {
    LoadPuzzles({});
    StandOn("Study");
    TapOn("Study/Minigame");
    ASSERT_TRUE(Find("Study/ClockCloseUp")->ActiveSelf());
    // Taps at the hands' tips, where their colliders are.
    auto tapTip = [&](const char* hand, float reach) {
        engine::SceneObject* h = Find(std::string("Study/ClockCloseUp/") + hand);
        // The angle is read anew on every call, because each tap turns the hand and carries its
        // tip away. An unturned hand points up, so its tip lies at (-sin a, cos a) times the
        // reach: at 90 degrees and a reach of 0.7 that is 0.7 to the left of the pivot.
        const float a = h->transform.Rotation() * 3.14159265f / 180;
        const engine::Vector3 p = h->transform.Position();
        TapAt({p.x - reach * std::sin(a), p.y + reach * std::cos(a), p.z});
    };
    for (int t = 0; t < 12; ++t) tapTip("ArrowHour", 0.4f);
    // Angles grow counterclockwise from straight up, so 240 degrees points to where 4 stands on a
    // clock face. The key must still be hidden, as one hand alone does not solve the puzzle.
    EXPECT_FLOAT_EQ(Find("Study/ClockCloseUp/ArrowHour")->transform.LocalRotation(), 240.0f);
    EXPECT_FALSE(Find("Study/Key2")->ActiveSelf());
    for (int t = 0; t < 9; ++t) tapTip("ArrowMinute", 0.7f);
    // 90 degrees counterclockwise points to the 9. With both hands in place, two frames are given
    // for the key to appear and for the close-up, its tap area and the hint button to go.
    EXPECT_FLOAT_EQ(Find("Study/ClockCloseUp/ArrowMinute")->transform.LocalRotation(), 90.0f);
    Frames(2);
    EXPECT_TRUE(Find("Study/Key2")->ActiveSelf());
    EXPECT_FALSE(Find("Study/ClockCloseUp")->ActiveSelf());
    EXPECT_FALSE(Find("Study/Minigame")->ActiveSelf());
    EXPECT_FALSE(Find("Study/HintButton")->ActiveSelf());
}

TEST_F(PuzzleScenes, GaugePumpedFasterThanItCreepsReachesTheMarkAndOpensTheHatch) {
    LoadPuzzles({});
    StandOn("Boiler");
    TapOn("Boiler/TahoMachine");
    ASSERT_TRUE(Find("Boiler/GaugeCloseUp")->ActiveSelf());
    int pumps = 0;
    // The close-up hiding itself is the sign of success. The limit of 60 turns a gauge that never
    // reaches its mark into a failed check instead of an endless loop.
    while (Find("Boiler/GaugeCloseUp")->ActiveSelf() && pumps < 60) {
        TapOn("Boiler/GaugeCloseUp/PumpButton");
        ++pumps;
        // The pause gives the needle time to creep between pumps, so the count reflects pumping
        // against that movement and not a burst of taps in one moment.
        Frames(5);
    }
    EXPECT_LT(pumps, 60);
    EXPECT_GT(pumps, 10);  // the mark is far from rest: one pump does not open it
    EXPECT_TRUE(Find("Boiler/TahoDoor")->ActiveSelf());
    EXPECT_EQ(engine::Prefs::GetInt("TahoDoorOpened"), 1);
}

}  // namespace
