#include "HouseFixture.h"

#include "game/house/Inventory.h"
#include "game/house/Item.h"

#include <fmt/format.h>

using namespace housetest;

namespace {

// One row: an item named `name` lies in a view, its own entry and "Stones" are set before the scene starts;
// after the restore it is in the bar, visible in its room, or hidden; for "Key2" the view's clock ("Minigame")
// and hint button may be hidden too.
struct RestoreRow {
    const char* name;
    int entry;
    int stones;
    const char* expect;     // "bar", "room" or "hidden"
    bool minigameHidden;
};

std::ostream& operator<<(std::ostream& os, const RestoreRow& r) {
    return os << r.name << " entry " << r.entry << " stones " << r.stones;
}

class RestoreTable : public HouseTest, public ::testing::WithParamInterface<RestoreRow> {};

TEST_P(RestoreTable, Row) {
    const RestoreRow& row = GetParam();
    // "Taho" items restore through their part entry (set by the mechanism); the item's own rule reads "Taho".
    engine::Prefs::SetInt(row.name, row.entry);
    engine::Prefs::SetInt("Stones", row.stones);
    Load(fmt::format(R"(  - name: Study
    position: [99.5, 0]
    components:
      - ScreenMoverController: {{hintButton: Study/Hint}}
    children:
      - name: Hint
      - name: Minigame
      - name: {0}
        components:
          - SpriteRenderer: {{sprite: art/ui/slot.svg}}
          - BoxCollider2D: {{}}
          - Item: {{icon: art/ui/hint.svg}}
)",
                     row.name));
    Steps(80);
    auto* inv = Get<Inventory>("Canvas/Bar");
    engine::SceneObject* item = Find(std::string("Study/") + row.name);
    const std::string expect = row.expect;
    if (expect == "bar") {
        ASSERT_EQ(inv->invItem.size(), 1u);
        EXPECT_EQ(item->transform.Position(), Item::PARKED);
    } else {
        EXPECT_TRUE(inv->invItem.empty());
        EXPECT_EQ(item->ActiveSelf(), expect == "room");
        EXPECT_EQ(item->transform.Position().x, 99.5f);
    }
    EXPECT_EQ(Find("Study/Minigame")->ActiveSelf(), !row.minigameHidden);
    EXPECT_EQ(Find("Study/Hint")->ActiveSelf(), !row.minigameHidden);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestoreTable,
    ::testing::Values(
        // A plain item follows its entry.
        RestoreRow{"Knife", 0, 0, "room", false}, RestoreRow{"Knife", 1, 0, "bar", false},
        RestoreRow{"Knife", 2, 0, "hidden", false},
        // "Key1" shows only once the wall is solved and while it was never taken.
        RestoreRow{"Key1", 0, 0, "hidden", false}, RestoreRow{"Key1", 0, 2, "room", false},
        RestoreRow{"Key1", 1, 0, "bar", false}, RestoreRow{"Key1", 2, 2, "hidden", false},
        // "Key2" waits for the clock; once taken or used the clock is gone.
        RestoreRow{"Key2", 0, 0, "hidden", false}, RestoreRow{"Key2", 1, 0, "bar", true},
        RestoreRow{"Key2", 2, 0, "hidden", true},
        // Stones are not recorded one by one: only the solved wall hides them.
        RestoreRow{"Stone", 0, 0, "room", false}, RestoreRow{"Stone", 1, 0, "room", false},
        RestoreRow{"Stone", 0, 1, "room", false}, RestoreRow{"Stone", 2, 2, "hidden", false},
        // Mechanism parts come back through their part component; "Taho" = 2 (complete) hides them.
        RestoreRow{"Taho", 0, 0, "room", false}, RestoreRow{"Taho", 1, 0, "room", false},
        RestoreRow{"Taho", 2, 0, "hidden", false},
        // The map animates but never enters the bar.
        RestoreRow{"HouseMap", 0, 0, "room", false}, RestoreRow{"HouseMap", 1, 0, "room", false},
        RestoreRow{"HouseMap", 2, 0, "hidden", false}),
    [](const auto& info) {
        return fmt::format("{}_{}_stones{}", info.param.name, info.param.entry, info.param.stones);
    });

TEST_F(HouseTest, MoreTakenItemsThanSlotsRestoreFiveAndLeaveTheRestInTheirRooms) {
    std::string yaml = "  - name: Hall\n    position: [-0.5, 0]\n    children:\n";
    for (int i = 0; i < 7; ++i) {
        engine::Prefs::SetInt(fmt::format("I{}", i), 1);
        yaml += fmt::format(R"(      - name: I{}
        components:
          - SpriteRenderer: {{sprite: art/ui/slot.svg}}
          - BoxCollider2D: {{}}
          - Item: {{}}
)",
                            i);
    }
    Load(yaml);
    Steps(80);
    auto* inv = Get<Inventory>("Canvas/Bar");
    EXPECT_EQ(inv->invItem.size(), 5u);
    int inRoom = 0;
    for (int i = 0; i < 7; ++i) {
        engine::SceneObject* o = Find(fmt::format("Hall/I{}", i));
        if (o->ActiveSelf() && o->transform.Position() != Item::PARKED) ++inRoom;
        EXPECT_EQ(engine::Prefs::GetInt(o->name), 1);
    }
    EXPECT_EQ(inRoom, 2);
}

}  // namespace
