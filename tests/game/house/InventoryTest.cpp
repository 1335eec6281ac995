/*
 * Checks taking items into the house's five-slot bar, and selecting and removing them there. A tap
 * on an item normally records an entry in Prefs, starts a pulse of about fifty fixed steps and
 * ends with the item in invItem, drawn in a slot; Fill skips that path and calls AddItem directly.
 * The capacity test reads slotsCount, which a fixed step refreshes, so tests that fill the bar and
 * then tap run Steps(1) in between. Steps(80) is a wait that outlasts the pulse.
 */
#include "HouseFixture.h"

#include "engine/l10n/L10n.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"

#include <fmt/format.h>

using namespace housetest;

namespace {

// An item named `name` in the hall, with icons named after it so slot pictures can be told apart.
std::string ItemYaml(const std::string& name, const std::string& extra = "", float x = 0) {
    // Doubled braces come out of fmt as single ones, and the six-space indent makes the text an
    // entry of a children list written at four spaces. Text in extra lands inside the Item braces
    // after iconSelected, so a non-empty value has to begin with a comma. The icon paths don't
    // depend on the name: a slot's picture shows normal or selected, not which item it holds.
    return fmt::format(R"(      - name: {0}
        position: [{1}, 0]
        components:
          - SpriteRenderer: {{sprite: art/ui/slot.svg, sortingOrder: 6}}
          - BoxCollider2D: {{}}
          - AudioSource: {{}}
          - Item: {{icon: art/ui/hint.svg, iconSelected: art/ui/slot_selected.svg{2}}}
)",
                       name, x, extra);
}

class Bar : public HouseTest {
protected:
    Inventory* Inv() { return Get<Inventory>("Canvas/Bar"); }
    Item* ItemAt(const std::string& name) { return Get<Item>("Hall/" + name); }
    void LoadItems(const std::vector<std::string>& names) {
        std::string yaml = R"(  - name: Hint
    components: [{CanvasGroup: {alpha: 0}}, {HintController: {}}, {AudioSource: {}}]
    children: [{name: Line, components: [{Text: {}}]}]
)";
        yaml += "  - name: Hall\n    position: [-0.5, 0]\n    children:\n";
        // Items stand one unit apart from local x -3. With the hall at -0.5, the first is at world
        // x -3.5 and the sixth at -3 + 5 - 0.5 = 1.5, which the position checks below rely on.
        for (size_t i = 0; i < names.size(); ++i) yaml += ItemYaml(names[i], "", -3.0f + static_cast<float>(i));
        Load(yaml);
        Frames(1);
    }
    // Puts items straight into the bar, as finished pick-ups.
    void Fill(const std::vector<std::string>& names) {
        // A failed ASSERT returns from this helper only; the calling test carries on with a partly
        // filled bar.
        for (const auto& n : names) ASSERT_TRUE(Inv()->AddItem(ItemAt(n)));
    }
    std::string HintLine() { return Get<engine::Text>("Hint/Line")->text; }
    std::string SlotPicture(size_t i) {
        // A slot without a sprite gives an empty path, which the selection table shows as a dot.
        const auto& p = Inv()->slots[i]->sprite;
        return p ? p->path : "";
    }
};

// Growing from 1 to about 1.5 in about 25 steps is 0.02 a step, hence the 0.021 margin for one
// step past the top. The limit of 100 steps ends the loop even if pickup is never cleared.
TEST_F(Bar, PickUpGrowsForAboutTwentyFiveStepsShrinksAsLongAndParksTheItem) {
    LoadItems({"Knife"});
    Tap("Hall/Knife");
    EXPECT_EQ(engine::Prefs::GetInt("Knife"), 1);
    EXPECT_EQ(Find("Hall/Knife")->GetComponent<engine::AudioSource>()->playCount, 1);
    int up = 0, down = 0;
    float last = 1;
    for (int i = 0; i < 100 && ItemAt("Knife")->pickup; ++i) {
        Steps(1);
        const float x = Find("Hall/Knife")->transform.localScale.x;
        if (x > last) ++up;
        if (x < last) ++down;
        if (ItemAt("Knife")->pickup) {
            EXPECT_EQ(Find("Hall/Knife")->transform.localScale.z, 0.0f);
            EXPECT_LE(x, 1.5f + 0.021f);
        }
        last = x;
    }
    EXPECT_NEAR(up, 25, 1);
    EXPECT_NEAR(down, 25, 2);
    ASSERT_EQ(Inv()->invItem.size(), 1u);
    EXPECT_EQ(Inv()->invItem[0], ItemAt("Knife"));
    EXPECT_EQ(Find("Hall/Knife")->transform.Position(), Item::PARKED);
    EXPECT_EQ(SlotPicture(0), "art/ui/hint.svg");
}

// The map records its entry like an ordinary item, but after 80 steps it is still at its starting
// place, -3 - 0.5 = -3.5, instead of PARKED.
TEST_F(Bar, HouseMapAnimatesButNeverEntersTheBar) {
    LoadItems({"HouseMap"});
    Tap("Hall/HouseMap");
    Steps(80);
    EXPECT_FALSE(ItemAt("HouseMap")->pickup);
    EXPECT_TRUE(Inv()->invItem.empty());
    EXPECT_EQ(engine::Prefs::GetInt("HouseMap"), 1);
    EXPECT_EQ(Find("Hall/HouseMap")->transform.Position().x, -3.5f);
}

TEST_F(Bar, StonesAreNotRecordedOnPickUp) {
    LoadItems({"Stone"});
    Tap("Hall/Stone");
    Steps(80);
    EXPECT_EQ(Inv()->invItem.size(), 1u);
    EXPECT_FALSE(engine::Prefs::HasKey("Stone"));
    EXPECT_EQ(engine::Prefs::GetInt("Stones"), 0);
}

// The key of the entry comes from tahoObjects here, so Taho2 is written and the object's own name
// is not. The item still enters the bar.
TEST_F(Bar, AMechanismPartRecordsItselfUnderItsPartName) {
    Load(R"(  - name: Kitchen
    position: [39.5, 0]
    children:
      - name: Taho
        components:
          - SpriteRenderer: {sprite: art/ui/slot.svg}
          - BoxCollider2D: {}
          - TahoObjects: {tahoObjects: Taho2}
          - Item: {icon: art/ui/hint.svg}
)");
    Frames(1);
    Tap("Kitchen/Taho");
    EXPECT_EQ(engine::Prefs::GetInt("Taho2"), 1);
    EXPECT_FALSE(engine::Prefs::HasKey("Taho"));
    Steps(80);
    EXPECT_EQ(Inv()->invItem.size(), 1u);
}

// A refused tap still writes the entry, so F reads 1 in Prefs although no pulse starts. The hint
// line and its sound come with the tap, not at the end of an animation.
TEST_F(Bar, AFullBarLeavesTheItemInItsRoomWithItsEntryTakenAndSaysSo) {
    LoadItems({"A", "B", "C", "D", "E", "F"});
    Fill({"A", "B", "C", "D", "E"});
    Steps(1);  // the count the capacity test reads
    EXPECT_EQ(HintLine(), "");
    Tap("Hall/F");
    EXPECT_EQ(engine::Prefs::GetInt("F"), 1);
    EXPECT_FALSE(ItemAt("F")->pickup);
    EXPECT_EQ(HintLine(), engine::L10n::Get("HandsFull"));
    EXPECT_EQ(Get<engine::AudioSource>("Hint")->playCount, 1);
    Steps(80);
    EXPECT_EQ(Inv()->invItem.size(), 5u);
    EXPECT_EQ(Find("Hall/F")->transform.Position().x, 1.5f);
}

TEST_F(Bar, ItemsAnimatingTogetherNeverOverfillTheBarAndTheRefusedOneCanBeTakenLater) {
    LoadItems({"A", "B", "C", "D", "E", "F", "G"});
    Fill({"A", "B", "C"});
    Steps(1);
    // Four taps within the same step all pass the count of the last step (3), but only two slots are free: the
    // two items already on their way in leave no room, so the third and fourth are refused on their taps.
    for (const char* n : {"D", "E"}) Tap(std::string("Hall/") + n);
    EXPECT_EQ(HintLine(), "");
    for (const char* n : {"F", "G"}) {
        SCOPED_TRACE(n);
        Tap(std::string("Hall/") + n);
        EXPECT_FALSE(ItemAt(n)->pickup);
        EXPECT_EQ(HintLine(), engine::L10n::Get("HandsFull"));
    }
    EXPECT_TRUE(ItemAt("D")->pickup);
    EXPECT_TRUE(ItemAt("E")->pickup);
    Steps(80);
    ASSERT_EQ(Inv()->invItem.size(), 5u);
    for (const char* n : {"F", "G"}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(engine::Prefs::GetInt(n), 1);
        EXPECT_TRUE(Find(std::string("Hall/") + n)->ActiveInHierarchy());
        EXPECT_NE(Find(std::string("Hall/") + n)->transform.Position(), Item::PARKED);
        EXPECT_EQ(Find(std::string("Hall/") + n)->transform.localScale, engine::Vector3::One());
        EXPECT_FALSE(ItemAt(n)->pickup);
    }
    // Using one item frees a slot: the refused one animates again (growing, not shrinking) and enters.
    Inv()->Select(0);
    // Removes A, the selected item, so B to E move to slots 0 to 3 and F can later arrive at index
    // 4. The step that follows brings the count down to 4; without it the tap on F would still
    // meet a full bar.
    Inv()->Remove();
    Steps(1);
    Tap("Hall/F");
    Steps(3);
    EXPECT_GT(Find("Hall/F")->transform.localScale.x, 1.0f);
    Steps(80);
    ASSERT_EQ(Inv()->invItem.size(), 5u);
    EXPECT_EQ(Inv()->invItem[4], ItemAt("F"));
    EXPECT_EQ(Find("Hall/F")->transform.Position(), Item::PARKED);
}

// The room an item needs counts the items still on their way in: the tap that would overfill the bar is refused
// at once, before any pulse starts.
struct ArrivalRow {
    const char* what;
    std::vector<std::string> inBar;    // already in the bar
    std::vector<std::string> taps;     // tapped in one frame, in order
    std::vector<std::string> refused;  // refused on their taps
};

std::ostream& operator<<(std::ostream& os, const ArrivalRow& r) { return os << r.what; }

class BarArrival : public Bar, public ::testing::WithParamInterface<ArrivalRow> {};

// pickup is read right after the taps, while accepted items are still animating, and the size once
// they have landed. For the first row that is 4 in the bar + 2 taps - 1 refused = 5.
TEST_P(BarArrival, AnItemThatWouldOverfillTheBarWithTheItemsOnTheirWayIsRefusedOnItsTap) {
    const ArrivalRow& row = GetParam();
    LoadItems({"A", "B", "C", "D", "E", "F"});
    Fill(row.inBar);
    Steps(1);
    for (const std::string& n : row.taps) Tap("Hall/" + n);
    for (const std::string& n : row.taps) {
        const bool refused = std::find(row.refused.begin(), row.refused.end(), n) != row.refused.end();
        SCOPED_TRACE(n);
        EXPECT_EQ(ItemAt(n)->pickup, !refused);
        EXPECT_EQ(engine::Prefs::GetInt(n), 1);
    }
    EXPECT_EQ(HintLine(), row.refused.empty() ? "" : engine::L10n::Get("HandsFull"));
    Steps(80);
    EXPECT_EQ(Inv()->invItem.size(), row.inBar.size() + row.taps.size() - row.refused.size());
}

INSTANTIATE_TEST_SUITE_P(Rows, BarArrival,
                         ::testing::Values(ArrivalRow{"four in the bar, a fifth flying in", {"A", "B", "C", "D"}, {"E", "F"}, {"F"}},
                                           ArrivalRow{"an empty bar, six at once", {}, {"A", "B", "C", "D", "E", "F"}, {"F"}},
                                           ArrivalRow{"room for all", {"A"}, {"B", "C"}, {}}));

// With two items in, slots 2 and 4 are the first and last empty ones. Selecting a filled slot
// plays nothing on the bar's source, so the count of 2 comes from the empty slots alone.
TEST_F(Bar, AnEmptySlotKeepsTheSelectionAndAnswersWithASoftTouch) {
    LoadItems({"A", "B"});
    Fill({"A", "B"});
    auto* touch = Get<engine::AudioSource>("Canvas/Bar");
    Inv()->Select(1);
    EXPECT_EQ(touch->playCount, 0);
    for (int empty : {2, 4}) Inv()->Select(empty);
    EXPECT_EQ(touch->playCount, 2);
    EXPECT_EQ(Inv()->select, ItemAt("B"));
    EXPECT_EQ(SlotPicture(1), ItemAt("B")->iconSelected->path);
}

TEST_F(Bar, AddItemRefusesADuplicate) {
    LoadItems({"A"});
    Fill({"A"});
    EXPECT_FALSE(Inv()->AddItem(ItemAt("A")));
    EXPECT_EQ(Inv()->invItem.size(), 1u);
}

// Select / deselect / remove: start with items A B C in slots 0..2, apply the operations, then check the
// selection and what each slot shows (n = normal icon, s = selected icon, c = clear, . = untouched/empty).
struct SelectRow {
    const char* what;
    std::vector<int> selects;  // slot taps in order; -1 = Remove()
    const char* selected;      // name of the selected item, "" for none
    std::string slots;         // five characters
    std::vector<std::string> order;
};
void PrintTo(const SelectRow& row, std::ostream* os) { *os << row.what; }

class SelectTable : public Bar, public ::testing::WithParamInterface<SelectRow> {};

TEST_P(SelectTable, Row) {
    const SelectRow& row = GetParam();
    LoadItems({"A", "B", "C"});
    Fill({"A", "B", "C"});
    Inv()->go->SetActive(true);
    for (int s : row.selects) {
        if (s < 0)
            Inv()->Remove();
        else
            Inv()->Select(s);
    }
    EXPECT_EQ(Inv()->select ? Inv()->select->Name() : std::string(), row.selected);
    std::string shown;
    for (size_t i = 0; i < 5; ++i) {
        const std::string p = SlotPicture(i);
        shown += p == "art/ui/hint.svg" ? 'n' : p == "art/ui/slot_selected.svg" ? 's' : p == "art/ui/clear.svg" ? 'c' : '.';
    }
    EXPECT_EQ(shown, row.slots);
    std::vector<std::string> order;
    for (Item* it : Inv()->invItem) order.push_back(it->Name());
    EXPECT_EQ(order, row.order);
}

// A dot turns into c once Remove has run, since it repaints the slots behind the last item even
// with nothing selected: nnn.. becomes nnncc. In the last row, removing A shifts B and C to slots
// 0 and 1, so the tap on slot 1 selects C and the result reads nsccc.
INSTANTIATE_TEST_SUITE_P(
    Table, SelectTable,
    ::testing::Values(SelectRow{"nothing", {}, "", "nnn..", {"A", "B", "C"}},
                      SelectRow{"select 1", {1}, "B", "nsn..", {"A", "B", "C"}},
                      SelectRow{"select 0 then 2", {0, 2}, "C", "nns..", {"A", "B", "C"}},
                      SelectRow{"tap the selected slot again", {1, 1}, "", "nnn..", {"A", "B", "C"}},
                      SelectRow{"empty slot keeps the selection", {1, 3}, "B", "nsn..", {"A", "B", "C"}},
                      SelectRow{"empty slot with nothing selected", {4}, "", "nnn..", {"A", "B", "C"}},
                      SelectRow{"remove the middle item", {1, -1}, "", "nnccc", {"A", "C"}},
                      SelectRow{"remove without selection", {-1}, "", "nnncc", {"A", "B", "C"}},
                      SelectRow{"select after remove", {0, -1, 1}, "C", "nsccc", {"B", "C"}}),
    [](const auto& info) {
        std::string n = info.param.what;
        // Test names must be unique and can't contain spaces, so "select 1" becomes select_1; two
        // labels must not turn into the same name. The cast is there because isalnum is undefined
        // for a negative char.
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Un is a toggle: the first call hides the panel and the second shows it. Selecting an item leaves
// the panel open, while a second tap on the same slot deselects and closes it.
TEST_F(Bar, DeselectHidesThePanelAndUnTogglesIt) {
    LoadItems({"A"});
    Fill({"A"});
    ASSERT_TRUE(Inv()->go->ActiveSelf());
    Inv()->Un();
    EXPECT_FALSE(Inv()->go->ActiveSelf());
    Inv()->Un();
    EXPECT_TRUE(Inv()->go->ActiveSelf());
    Inv()->Select(0);
    EXPECT_TRUE(Inv()->go->ActiveSelf());
    Inv()->Select(0);
    EXPECT_FALSE(Inv()->go->ActiveSelf());
}

// AddItem leaves slotsCount alone, so the count lags behind invItem until the next fixed step.
TEST_F(Bar, CountFollowsTheListAtEveryFixedStep) {
    LoadItems({"A", "B"});
    Fill({"A", "B"});
    EXPECT_EQ(Inv()->slotsCount, 0);
    Steps(1);
    EXPECT_EQ(Inv()->slotsCount, 2);
}

}  // namespace

namespace {

// Prefs is written before Load so that the item starts up already marked as taken. Load is called
// directly because LoadItems runs a frame of its own, and the canvas has to be hidden before that.
// The item reaches invItem without a tap.
TEST_F(Bar, AnItemRestoredWhileTheOverlayIsHiddenStillReturnsToTheBar) {
    engine::Prefs::SetInt("Knife", 1);
    Load("  - name: Hall\n    position: [-0.5, 0]\n    children:\n" + ItemYaml("Knife"));
    Find("Canvas")->SetActive(false);  // as on the key rack's close-up, before the first frame
    Steps(80);
    EXPECT_EQ(Inv()->invItem.size(), 1u);
}

}  // namespace
