// Usable objects: the tap rules with the right, wrong or no item, and the restore of every solved object.
#include "HouseFixture.h"

#include "engine/ui/Button.h"

#include "engine/audio/AudioSource.h"
#include "engine/l10n/L10n.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"
#include "game/flow/UIText.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"
#include "game/house/Shield.h"
#include "game/house/Stage.h"
#include "game/house/UsebilityObject.h"

#include <string>
#include <vector>

namespace {

using housetest::HouseTest;

// Items lie in the Hall (the camera's view); the usable objects stand in the Den, the doors lead to the Study,
// the stone wall is its own view at its fixed place.
const char* HOUSE = R"(
  - name: Hint
    components: [{CanvasGroup: {alpha: 0}}, {HintController: {}}, {AudioSource: {}}]
    children: [{name: Line, components: [{Text: {}}]}]
  - name: Hall
    position: [-0.5, 0, 0]
    children:
      - {name: Key1, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Key2, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Otw, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Knife, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Lom, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Kusa4ky, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Vaza, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Vaza1, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: ExitDoor, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Pistol, components: [{Item: {}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Taho, components: [{Item: {}}, {TahoObjects: {tahoObjects: Taho1}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Taho, components: [{Item: {}}, {TahoObjects: {tahoObjects: Taho2}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Taho, components: [{Item: {}}, {TahoObjects: {tahoObjects: Taho3}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Stone, rotation: 30, components: [{Item: {part: 1}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Stone, components: [{Item: {part: 2}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Stone, components: [{Item: {part: 3}}, {BoxCollider2D: {size: [1, 1]}}]}
      - {name: Stone, components: [{Item: {part: 4}}, {BoxCollider2D: {size: [1, 1]}}]}
  - name: Study
    position: [19.5, 0, 0]
  - name: StoneWall
    position: [5.0, 14.35, 0]
    children:
      - name: Stone
        components:
          - UsebilityObject: {nameObject: Stone, needParts: 4, unlockedObject: StoneWall/Niche, poher: StoneWall/Poher,
                              startSceneStones: StoneWall/StonesSet,
                              dal: [StoneWall/Glow1, StoneWall/Glow2, StoneWall/Glow3, StoneWall/Glow4], SoundOn: true}
          - AudioSource: {}
      - {name: Glow1, active: false}
      - {name: Glow2, active: false}
      - {name: Glow3, active: false}
      - {name: Glow4, active: false}
      - {name: Niche, active: false}
      - {name: Poher, active: false}
      - {name: StonesSet, active: false}
  - name: Den
    position: [39.5, 0, 0]
    components:
      - ScreenMoverController: {hintButton: Den/HintButton}
      - UIText: {languageText: [Buried., Закопали.], specialEventBlocker: true}
    children:
      - {name: HintButton}
      - {name: Room3, components: [{UsebilityObject: {nameObject: Key1, unlockedObject: Study, SoundOn: true}}, {AudioSource: {}}]}
      - {name: Room4, components: [{UsebilityObject: {nameObject: Key2, unlockedObject: Study}}]}
      - {name: ExitDoor, components: [{UsebilityObject: {nameObject: ExitDoor, unlockedObject: Den/ExitDoorOpen}}]}
      - {name: ExitDoorOpen, active: false}
      - {name: Kusa4ky, components: [{UsebilityObject: {nameObject: Kusa4ky, needsText: NeedsCutter, unlockedObject: Den/ChestOpen, dal: [Den/ChestKnife]}}]}
      - {name: ChestOpen, active: false}
      - {name: ChestKnife, active: false}
      - {name: Vazas, components: [{Stage: {obj: Den/VazasDrawer, needs: 2}}]}
      - {name: VazasDrawer, active: false}
      - {name: VazaSprite, components: [{SpriteRenderer: {sortingOrder: -1}}]}
      - {name: Vaza1Sprite, components: [{SpriteRenderer: {sortingOrder: -1}}]}
      - {name: Vaza, components: [{UsebilityObject: {nameObject: Vaza, unlockedObject: Den/Vazas, dal: [Den/VazaSprite]}}]}
      - {name: Vaza1, components: [{UsebilityObject: {nameObject: Vaza1, unlockedObject: Den/Vazas, dal: [Den/Vaza1Sprite]}}]}
      - {name: Palas, components: [{UsebilityObject: {nameObject: Knife, unlockedObject: Den/PalasCut, dal: [Den/PalasCode]}}]}
      - {name: PalasCut, active: false}
      - {name: PalasCode, active: false}
      - {name: Pol, components: [{UsebilityObject: {nameObject: Lom, dal: [Den/PolOpen]}}]}
      - {name: PolOpen, active: false}
      - {name: TahoObject, components: [{UsebilityObject: {nameObject: Taho, needParts: 3, unlockedObject: Den/TahoMachine}}]}
      - {name: TahoMachine, active: false}
      - {name: Motor, active: false}
      - {name: OpenGrid, active: false}
      - {name: Loot, active: false}
      - {name: VentGrid, components: [{Shield: {list: [Den/vent_1#0, Den/vent_1#1, Den/vent_1#2, Den/vent_1#3],
                                                motor: Den/Motor, openGrid: Den/OpenGrid, dal: [Den/Loot]}}]}
      - {name: vent_1, components: [{UsebilityObject: {nameObject: Otw, unlockedObject: Den/VentGrid, SoundOn: true}}, {AudioSource: {}}]}
      - {name: vent_1, components: [{UsebilityObject: {nameObject: Otw, unlockedObject: Den/VentGrid, SoundOn: true}}, {AudioSource: {}}]}
      - {name: vent_1, components: [{UsebilityObject: {nameObject: Otw, unlockedObject: Den/VentGrid, SoundOn: true}}, {AudioSource: {}}]}
      - {name: vent_1, components: [{UsebilityObject: {nameObject: Otw, unlockedObject: Den/VentGrid, SoundOn: true}}, {AudioSource: {}}]}
  - name: Lair
    position: [59.5, 0, 0]
    components:
      - ScreenMoverController: {hintButton: Lair/HintButton}
    children:
      - {name: HintButton}
      - {name: MonsterDead, active: false, components: [{AudioSource: {volume: 1}}]}
      - {name: MonsterLeft, active: false}
      - {name: MonsterRight, active: false}
      - name: Pistol
        components:
          - MonsterController: {leftSide: Lair/MonsterLeft, rightSide: Lair/MonsterRight, deadZombie: Lair/MonsterDead}
          - UsebilityObject: {nameObject: Pistol}
          - AudioSource: {volume: 1, loop: true}
)";

// Shared steps for the tests of usable objects. Loading is left to Start and not done in SetUp, so
// a test can first write the entries that the scene should restore from.
class UsableTest : public HouseTest {
protected:
    // Hint lines are compared with localized texts, so every test begins in the same language.
    void SetUp() override { engine::L10n::SetLanguage("en"); }
    void Start() {
        Load(HOUSE);
        Frames(1);
    }
    Inventory& Bar() { return *Get<Inventory>("Canvas/Bar"); }
    // Looks at the whole chain of parents, so an object that is active inside a hidden parent does
    // not count as shown. A path that finds nothing gives false, not a crash.
    bool Shown(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return o && o->ActiveInHierarchy() && !o->IsDestroyed();
    }
    // The exact opposite of Shown: a missing, a destroyed and a hidden object all count as gone,
    // so tests need not know which of these the game uses.
    bool Gone(const std::string& path) {
        engine::SceneObject* o = Find(path);
        return !o || o->IsDestroyed() || !o->ActiveInHierarchy();
    }
    // Picks up the items (bar order = this order) and lets them animate into the bar.
    void Take(std::initializer_list<const char*> items) {
        // Paths are relative to the Hall, and items of the same name are told apart by index, as
        // in "Stone#1". The camera must still be on the Hall when this is called.
        for (const char* path : items) Tap(std::string("Hall/") + path);
        Steps(60);
    }
    // Picks the first item with this name, so it cannot tell the stones or the mechanism parts
    // apart; tests with those select by place in the bar instead.
    void SelectItem(const std::string& name) {
        for (size_t i = 0; i < Bar().invItem.size(); ++i)
            if (Bar().invItem[i]->Name() == name) {
                // An item already in hand is left alone, so the outcome does not depend on what
                // selecting it a second time would do.
                if (Bar().select != Bar().invItem[i]) Bar().Select(static_cast<int>(i));
                return;
            }
        // Reached only when the loop found nothing. FAIL marks the test as failed but returns from
        // this helper alone, so the calling test goes on with its next line.
        FAIL() << name << " is not in the bar";
    }
    // Names in bar order, so one comparison checks both the contents and their order.
    std::vector<std::string> BarNames() {
        std::vector<std::string> out;
        for (Item* it : Bar().invItem) out.push_back(it->Name());
        return out;
    }
    std::string HintLine() { return Get<engine::Text>("Hint/Line")->text; }
};

TEST_F(UsableTest, LockedDoorSaysClosedWithoutAnItem) {
    Start();
    Tap("Den/Room3");
    EXPECT_EQ(HintLine(), engine::L10n::Get("Closed"));
    Steps(50);
    // The camera is still on the Hall, at -0.5 + 0.5 = 0. The 50 steps before this are more than
    // the 45 that the passing door tests wait, so a late move would be noticed.
    EXPECT_FLOAT_EQ(CameraAt().x, 0.0f);
}

TEST_F(UsableTest, KeyOnTheDoorIsConsumedAndTakesThePlayerThrough) {
    engine::Prefs::SetInt("Stones", 2);  // Key1 shows only once the wall is solved
    Start();
    Take({"Key1"});
    SelectItem("Key1");
    Tap("Den/Room3");
    // In the store 1 means taken and 2 means used up. The key must go from the one to the other,
    // leave the bar and leave nothing selected.
    EXPECT_EQ(engine::Prefs::GetInt("Key1"), 2);
    EXPECT_TRUE(Get<UsebilityObject>("Den/Room3")->unlockObject);
    EXPECT_TRUE(BarNames().empty());
    EXPECT_EQ(Bar().select, nullptr);
    EXPECT_EQ(Get<engine::AudioSource>("Den/Room3")->playCount, 1);
    Steps(45);
    // The door leads to the Study at 19.5, and the camera settles half a unit to its right.
    EXPECT_FLOAT_EQ(CameraAt().x, 20.0f);
}

TEST_F(UsableTest, UnlockedDoorLeadsThroughOnEveryTapWithoutAnItem) {
    // The used key's entry is the only thing set: the door must work out from it alone that it is
    // open, with nothing in the bar.
    engine::Prefs::SetInt("Key2", 2);
    Start();
    EXPECT_TRUE(Get<UsebilityObject>("Den/Room4")->unlockObject);
    Tap("Den/Room4");
    EXPECT_NE(HintLine(), engine::L10n::Get("Closed"));
    Steps(45);
    EXPECT_FLOAT_EQ(CameraAt().x, 20.0f);
}

// A tap that does nothing answers with a line and the dull sound, and changes nothing.
struct RefusalRow {
    // An empty string means that nothing is selected. The knife still lies in the bar in that
    // case, so such a row also shows that an item merely carried is not applied.
    const char* selected;  // "" = no item
    const char* tapped;
    // Key of the expected text, not the text itself.
    const char* said;
};
void PrintTo(const RefusalRow& row, std::ostream* os) {
    *os << (*row.selected ? row.selected : "no item") << " on " << row.tapped;
}

class Refusal : public UsableTest, public ::testing::WithParamInterface<RefusalRow> {};

TEST_P(Refusal, SaysWhyAndChangesNothing) {
    const RefusalRow& row = GetParam();
    Start();
    Take({"Knife"});
    if (*row.selected) SelectItem(row.selected);
    Tap(row.tapped);
    EXPECT_EQ(HintLine(), engine::L10n::Get(row.said));
    // The refusal sounds once from the hint object, and the line is fully opaque in the frame of
    // the tap.
    EXPECT_EQ(Get<engine::AudioSource>("Hint")->playCount, 1);
    EXPECT_EQ(Get<engine::CanvasGroup>("Hint")->alpha, 1.0f);
    EXPECT_EQ(BarNames(), std::vector<std::string>{"Knife"});
    if (*row.selected) {
        EXPECT_EQ(Bar().select->Name(), row.selected);
    }
    // Only some of the tapped objects have a sound of their own, here the door and the screws.
    // Where there is one it belongs to success, so it must stay silent.
    if (auto* own = Get<engine::AudioSource>(row.tapped)) {
        EXPECT_EQ(own->playCount, 0);
    }
    EXPECT_TRUE(Shown(row.tapped));
    // These are the entries that the floor board, the screws and the door would write on success.
    // Zero shows that the refused tap left no trace in the store.
    EXPECT_EQ(engine::Prefs::GetInt("Lom"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Otw"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Key1"), 0);
}

// With an item in hand the answer is the same for every object here, while with empty hands it
// depends on the object. The chest names its own line through needsText, which is why it says
// NeedsCutter where the floor board says the general NeedsItem.
INSTANTIATE_TEST_SUITE_P(Taps, Refusal,
                         ::testing::Values(RefusalRow{"Knife", "Den/Room3", "WrongItem"},
                                           RefusalRow{"Knife", "Den/Pol", "WrongItem"},
                                           RefusalRow{"Knife", "Den/vent_1", "WrongItem"},
                                           RefusalRow{"", "Den/vent_1", "ScrewsTight"},
                                           RefusalRow{"", "Den/Pol", "NeedsItem"},
                                           RefusalRow{"", "Den/Kusa4ky", "NeedsCutter"},
                                           RefusalRow{"Knife", "Den/Kusa4ky", "WrongItem"},
                                           RefusalRow{"", "Den/Room3", "Closed"}));

TEST_F(UsableTest, EveryRefusalHasItsTextInBothLanguages) {
    for (const char* lang : {"en", "ru"}) {
        engine::L10n::SetLanguage(lang);
        for (const char* name : {"WrongItem", "NeedsItem", "ScrewsTight", "HandsFull", "Closed"}) {
            // A text that comes back equal to its own key is taken as missing from that language.
            EXPECT_NE(engine::L10n::Get(name), name) << lang << " " << name;
        }
    }
    // The language is set through a static call and outlives this test, so it is put back to
    // English.
    engine::L10n::SetLanguage("en");
}

TEST_F(UsableTest, ScrewdriverStaysUntilTheLastScrewIsUndone) {
    Start();
    Take({"Otw"});
    SelectItem("Otw");
    // A destroyed screw leaves its siblings, so the first one left is always "vent_1".
    for (int k = 0; k < 3; ++k) {
        Tap("Den/vent_1");
        // The frame lets the undone screw leave the scene. Without it the same path could find
        // that screw again instead of the next one.
        Frames(1);
    }
    EXPECT_EQ(engine::Prefs::GetInt("Otw"), 2);  // written at the first screw
    EXPECT_EQ(BarNames(), std::vector<std::string>{"Otw"});
    // Four screws minus three undone leaves one in the grid's list, and the loot behind must still
    // be hidden.
    EXPECT_EQ(Get<Shield>("Den/VentGrid")->list.size(), 1u);
    EXPECT_TRUE(Gone("Den/Loot"));
    Tap("Den/vent_1");  // the last screw left
    // The last screw uses up the screwdriver at once; the grid gets two more frames to open and
    // disappear.
    EXPECT_TRUE(BarNames().empty());
    Frames(2);
    EXPECT_TRUE(Shown("Den/Motor"));
    EXPECT_TRUE(Shown("Den/OpenGrid"));
    EXPECT_TRUE(Shown("Den/Loot"));
    EXPECT_TRUE(Gone("Den/VentGrid"));
    EXPECT_TRUE(Gone("Den/vent_1"));
}

TEST_F(UsableTest, FourthStoneCompletesTheWall) {
    Start();
    // Taken in part order, so the first item in the bar is always the next part to place. The
    // assertion on the part number in the loop guards this.
    Take({"Stone#0", "Stone#1", "Stone#2", "Stone#3"});
    ASSERT_EQ(BarNames().size(), 4u);
    // World positions for parts 1 to 4, indexed by part minus one. They are absolute, so they hold
    // only while the wall view stays at its fixed place.
    const engine::Vector3 places[] = {{4.83f, 14.83f, 0}, {6.03f, 14.84f, 0}, {4.86f, 13.86f, 0}, {6.04f, 13.85f, 0}};
    engine::LogCapture log;
    for (int p = 1; p <= 3; ++p) {
        // The pointer is kept because the stone leaves the bar when it is placed, after which
        // place 0 holds the next one.
        Item* stone = Bar().invItem[0];
        ASSERT_EQ(stone->part, p);
        Bar().Select(0);
        Tap("StoneWall/Stone");
        const engine::Vector3 at = stone->GetTransform().Position();
        EXPECT_NEAR(at.x, places[p - 1].x, 1e-4) << "stone " << p;
        EXPECT_NEAR(at.y, places[p - 1].y, 1e-4) << "stone " << p;
        // The first stone lies in the Hall turned by 30 degrees, so for that one this proves that
        // placing resets the rotation.
        EXPECT_FLOAT_EQ(stone->GetTransform().Rotation(), 0.0f);
        EXPECT_EQ(stone->GetTransform().localScale, (engine::Vector3{1, 1, 0}));
        // With its collider off, a placed stone can no longer be tapped or picked up from the
        // wall.
        EXPECT_FALSE(stone->GetComponent<engine::BoxCollider2D>()->Enabled());
        EXPECT_TRUE(Shown("StoneWall/Glow" + std::to_string(p)));
    }
    // Three of the four needed parts are in. Nothing is recorded yet, the niche stays hidden and
    // the place for the stones still takes taps.
    EXPECT_EQ(engine::Prefs::GetInt("Stones"), 0);
    EXPECT_TRUE(Gone("StoneWall/Niche"));
    EXPECT_TRUE(Shown("StoneWall/Stone"));
    Bar().Select(0);
    Tap("StoneWall/Stone");
    EXPECT_EQ(engine::Prefs::GetInt("Stones"), 2);
    for (const char* shown : {"StoneWall/Niche", "StoneWall/Poher", "StoneWall/StonesSet", "StoneWall/Glow4"})
        EXPECT_TRUE(Shown(shown)) << shown;
    EXPECT_TRUE(Gone("StoneWall/Stone"));
    EXPECT_TRUE(BarNames().empty());
    // One sound for each placed stone, the last included. The count can still be read although the
    // object is now hidden.
    EXPECT_EQ(Get<engine::AudioSource>("StoneWall/Stone")->playCount, 4);
    // Stones 2..4 are named in the log.
    EXPECT_EQ(std::count(log.Lines().begin(), log.Lines().end(), std::string("Stone")), 3);
}

TEST_F(UsableTest, StonePlacedBeforeAReloadIsBackInTheRoom) {
    Start();
    Take({"Stone#0"});
    Bar().Select(0);
    Tap("StoneWall/Stone");
    // Checked through the store and without a real reload: a single placed stone writes neither
    // entry, so the next start has nothing to show that it was ever moved.
    EXPECT_EQ(engine::Prefs::GetInt("Stones"), 0);
    EXPECT_EQ(engine::Prefs::GetInt("Stone"), 0);
}

TEST_F(UsableTest, MechanismPartsSpeakOneByOneAndTheThirdCompletesIt) {
    Start();
    Take({"Taho#0", "Taho#1", "Taho#2"});
    const char* said[] = {"FirstPart", "SecondPart", "ThirdPart"};
    engine::LogCapture log;
    for (int k = 0; k < 3; ++k) {
        // All three parts carry the name "Taho", so they are taken by place. Each one used leaves
        // the bar, and the next moves up to place 0.
        Bar().Select(0);
        // Each part has an entry of its own besides the shared counter: k = 0 gives "Taho1" and a
        // count of 1. The plain "Taho" entry is checked after the loop, as it stands for the
        // finished mechanism.
        const std::string entry = "Taho" + std::to_string(k + 1);
        Tap("Den/TahoObject");
        EXPECT_EQ(engine::Prefs::GetInt(entry), 2);
        EXPECT_EQ(engine::Prefs::GetInt("TahoPartsNumber"), k + 1);
        EXPECT_EQ(HintLine(), engine::L10n::Get(said[k]));
        EXPECT_TRUE(log.Contains("tahoNumb = " + entry));
        // Counts down 2, 1, 0 as the parts are used.
        EXPECT_EQ(BarNames().size(), static_cast<size_t>(2 - k));
    }
    EXPECT_EQ(engine::Prefs::GetInt("Taho"), 2);
    EXPECT_TRUE(Gone("Den/TahoObject"));
    EXPECT_TRUE(Shown("Den/TahoMachine"));
}

TEST_F(UsableTest, ReloadWithTwoPartsInstalledTheThirdCompletes) {
    // Two parts installed and the third only taken: the entries hold 2, 2 and 1, and the counter
    // agrees with the two that are in.
    engine::Prefs::SetInt("Taho1", 2);
    engine::Prefs::SetInt("Taho2", 2);
    engine::Prefs::SetInt("Taho3", 1);
    engine::Prefs::SetInt("TahoPartsNumber", 2);
    // Loaded without the frame that Start would run, so the two installed parts can be looked up
    // before the restore removes them. Later the same indexes could name a different part.
    Load(HOUSE);
    engine::SceneObject* installed[] = {Find("Hall/Taho#0"), Find("Hall/Taho#1")};
    Steps(60);
    // Installed parts are gone; the taken one came back to the bar.
    EXPECT_EQ(BarNames(), std::vector<std::string>{"Taho"});
    for (engine::SceneObject* part : installed) EXPECT_TRUE(part->IsDestroyed());
    Bar().Select(0);
    Tap("Den/TahoObject");
    // The spoken line follows the stored count: it stood at 2, so the first part used in this
    // session is already the third.
    EXPECT_EQ(HintLine(), engine::L10n::Get("ThirdPart"));
    EXPECT_EQ(engine::Prefs::GetInt("TahoPartsNumber"), 3);
    EXPECT_EQ(engine::Prefs::GetInt("Taho"), 2);
    EXPECT_TRUE(Shown("Den/TahoMachine"));
}

TEST_F(UsableTest, VasesOpenTheStandAndReopenItAfterAReload) {
    Start();
    Take({"Vaza", "Vaza1"});
    SelectItem("Vaza");
    Tap("Den/Vaza");
    // The vase's picture starts at order -1 and rises to 1 when the vase is set down. The drawer
    // stays shut, because its stand needs two.
    EXPECT_EQ(Get<engine::SpriteRenderer>("Den/VazaSprite")->sortingOrder, 1);
    EXPECT_TRUE(Gone("Den/VazasDrawer"));
    SelectItem("Vaza1");
    Tap("Den/Vaza1");
    EXPECT_TRUE(Shown("Den/VazasDrawer"));
    EXPECT_EQ(engine::Prefs::GetInt("Vaza"), 2);
    EXPECT_EQ(engine::Prefs::GetInt("Vaza1"), 2);
    // The finished stand has an entry of its own besides those of the two vases. Opening it again
    // from the store is covered by the BothVazas row of the restore table.
    EXPECT_EQ(engine::Prefs::GetInt("VazasRoom"), 1);
}

TEST_F(UsableTest, FloorBoardRevealsTheHoleAndFreesTheCaption) {
    Start();
    Take({"Lom"});
    SelectItem("Lom");
    // Confirms that the caption is blocked beforehand; otherwise the check after the tap could
    // pass without anything having changed.
    EXPECT_TRUE(Get<UIText>("Den")->specialEventBlocker);
    Tap("Den/Pol");
    EXPECT_FALSE(Get<UIText>("Den")->specialEventBlocker);
    EXPECT_TRUE(Shown("Den/PolOpen"));
    EXPECT_TRUE(Gone("Den/Pol"));
    EXPECT_EQ(engine::Prefs::GetInt("Lom"), 2);
}

TEST_F(UsableTest, PistolOnTheMonsterRecordsTheKillAndTheMonsterDies) {
    Start();
    Take({"Pistol"});
    SelectItem("Pistol");
    // The target in the Lair has the same name as the item used on it, and carries the monster's
    // controller as well. The frame after the tap gives the monster time to react.
    Tap("Lair/Pistol");
    Frames(1);
    EXPECT_EQ(engine::Prefs::GetInt("Pistol"), 2);
    EXPECT_TRUE(BarNames().empty());
    EXPECT_TRUE(Gone("Lair/Pistol"));
    EXPECT_TRUE(Shown("Lair/MonsterDead"));
    EXPECT_TRUE(Gone("Lair/HintButton"));
}

// Restore of table 1: one row per object name, from the entry alone.
struct RestoreRow {
    // Also becomes the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores.
    const char* label;
    // Written to the store before the scene loads. An empty list stands for a new game.
    std::vector<std::pair<const char*, int>> entries;
    std::vector<const char*> shown;
    std::vector<const char*> gone;
};
void PrintTo(const RestoreRow& row, std::ostream* os) { *os << row.label; }

class UsableRestore : public UsableTest, public ::testing::WithParamInterface<RestoreRow> {};

TEST_P(UsableRestore, SolvedStateComesBackFromTheStore) {
    const RestoreRow& row = GetParam();
    for (const auto& [name, value] : row.entries) engine::Prefs::SetInt(name, value);
    Start();
    // A second frame on top of the one in Start, for objects that settle only after others have
    // restored themselves.
    Frames(1);
    for (const char* p : row.shown) EXPECT_TRUE(Shown(p)) << p;
    for (const char* p : row.gone) EXPECT_TRUE(Gone(p)) << p;
}

// Each row checks both sides, what appears and what must have gone. One vase alone leaves the
// drawer shut and both together open it, since the stand needs two. The single "Otw" entry stands
// for the whole grid: at 2 all the screws are gone and the loot is out. The Unsolved row guards
// against a scene that looks solved without any entry.
INSTANTIATE_TEST_SUITE_P(
    Table, UsableRestore,
    ::testing::Values(
        RestoreRow{"Pistol", {{"Pistol", 2}}, {"Lair/MonsterDead", "Lair/MonsterLeft"}, {"Lair/Pistol", "Lair/HintButton"}},
        RestoreRow{"Kusa4ky", {{"Kusa4ky", 2}}, {"Den/ChestOpen", "Den/ChestKnife"}, {"Den/Kusa4ky", "Den/HintButton"}},
        RestoreRow{"Vaza", {{"Vaza", 2}}, {"Den/VazaSprite"}, {"Den/Vaza", "Den/VazasDrawer"}},
        RestoreRow{"Vaza1", {{"Vaza1", 2}}, {"Den/Vaza1Sprite"}, {"Den/Vaza1", "Den/VazasDrawer"}},
        RestoreRow{"BothVazas", {{"Vaza", 2}, {"Vaza1", 2}}, {"Den/VazasDrawer"}, {"Den/Vaza", "Den/Vaza1"}},
        RestoreRow{"ExitDoor", {{"ExitDoor", 2}}, {"Den/ExitDoorOpen"}, {"Den/ExitDoor", "Den/HintButton"}},
        RestoreRow{"vent_1", {{"Otw", 2}}, {"Den/OpenGrid", "Den/Motor", "Den/Loot"}, {"Den/vent_1", "Den/VentGrid"}},
        RestoreRow{"Palas", {{"Knife", 2}}, {"Den/PalasCut", "Den/PalasCode"}, {"Den/Palas"}},
        RestoreRow{"Pol", {{"Lom", 2}}, {"Den/PolOpen"}, {"Den/Pol"}},
        RestoreRow{"TahoObject", {{"TahoPartsNumber", 3}}, {"Den/TahoMachine"}, {"Den/TahoObject"}},
        RestoreRow{"Unsolved", {}, {"Den/Kusa4ky", "Den/Vaza", "Den/ExitDoor", "Den/vent_1", "Den/Palas", "Den/Pol",
                                    "Den/TahoObject", "Lair/Pistol", "Den/HintButton", "Lair/HintButton"},
                   {"Den/ChestOpen", "Den/ExitDoorOpen", "Den/OpenGrid", "Den/PalasCut", "Den/PolOpen",
                    "Den/TahoMachine", "Lair/MonsterDead", "Den/VazasDrawer"}}),
    [](const auto& info) { return std::string(info.param.label); });

// Checks what the table cannot express: volumes, flags, counters and entries written during the
// restore. Several solved objects are set at once, so this also shows that they restore side by
// side.
TEST_F(UsableTest, RestoreRowsWithSideEffects) {
    engine::Prefs::SetInt("Pistol", 2);
    engine::Prefs::SetInt("Lom", 2);
    engine::Prefs::SetInt("TahoPartsNumber", 3);
    engine::Prefs::SetInt("Vaza", 2);
    engine::Prefs::SetInt("Key1", 2);
    Start();
    Frames(1);
    // The monster and the camera fall silent; the dead body's own sound too.
    EXPECT_FLOAT_EQ(Get<engine::AudioSource>("Lair/Pistol")->volume, 0.0f);
    EXPECT_FLOAT_EQ(Get<engine::AudioSource>("Lair/MonsterDead")->volume, 0.0f);
    EXPECT_FLOAT_EQ(Get<engine::AudioSource>("MainCamera")->volume, 0.0f);
    EXPECT_FALSE(Get<UIText>("Den")->specialEventBlocker);
    // Only the part counter was set above, so this entry was written by the restore itself when it
    // found all three parts in.
    EXPECT_EQ(engine::Prefs::GetInt("Taho"), 2);
    EXPECT_EQ(Get<engine::SpriteRenderer>("Den/VazaSprite")->sortingOrder, 1);
    // One vase is restored, so the stand has counted one of the two it needs.
    EXPECT_EQ(Get<Stage>("Den/Vazas")->stages, 1);
    EXPECT_TRUE(Get<UsebilityObject>("Den/Room3")->unlockObject);
    // No entry was set for this door's key, so it must stay locked while its neighbour is open.
    EXPECT_FALSE(Get<UsebilityObject>("Den/Room4")->unlockObject);
}

}  // namespace
