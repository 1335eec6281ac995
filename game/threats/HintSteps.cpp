/*
 * Finds a room's next hint by walking one ordered table and testing each step's marks against the
 * store and the live room. Solved steps are not recorded here: they are worked out again on every
 * call, so only the paid levels are written. The dialog asks for the next step, keeps the pointer
 * into the constant table, and uses it to pay for levels and fetch their texts.
 */
#include "game/threats/HintSteps.h"

#include "engine/l10n/L10n.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "game/house/Item.h"

#include <algorithm>
#include <cmath>

namespace {

HintMark Entry(const char* name, int atLeast = 1) { return {name, atLeast, nullptr}; }
// With no entry name, Present falls through to looking for the child in the room.
HintMark Gone(const char* child) { return {nullptr, 1, child}; }

// The walkthrough's order, room by room. An item's entry is 1 once taken and 2 once used; the stones are not
// recorded one by one, so a stone's step looks at the room itself.
const std::vector<HintStep> STEPS = {
    {"Bedroom", "HintBedroomRack", {}},

    {"Hall", "HintHallStone", {Gone("Stone")}},
    {"Hall", "HintHallMap", {Entry("HouseMap")}},
    {"Hall", "HintHallWall", {Entry("Stones", 2)}},
    {"Hall", "HintHallKey", {Entry("Key1", 2)}},

    {"Kitchen", "HintKitchenStone", {Gone("Stone")}},
    {"Kitchen", "HintKitchenVase", {Entry("Vaza")}},
    {"Kitchen", "HintKitchenPins", {Entry("Taho2")}},

    {"Corridor", "HintCorridorStone", {Gone("Stone")}},
    {"Corridor", "HintCorridorDoor", {Entry("Key2", 2)}},

    {"Bathroom", "HintBathroomStone", {Gone("Stone")}},
    {"Bathroom", "HintBathroomVase", {Entry("Vaza1")}},
    {"Bathroom", "HintBathroomVent", {Entry("Taho1"), Entry("Pistol")}},

    {"Study", "HintStudyClock", {Entry("Key2")}},
    {"Study", "HintStudyChest", {Entry("Kusa4ky", 2)}},
    {"Study", "HintStudyKnife", {Entry("Knife")}},

    {"Parlour", "HintParlourVases", {Entry("VazasRoom")}},
    {"Parlour", "HintParlourDrawer", {Entry("Kusa4ky"), Entry("Taho3")}},
    {"Parlour", "HintParlourRug", {Entry("Knife", 2)}},
    {"Parlour", "HintParlourCrowbar", {Entry("Lom")}},

    {"Cellar", "HintCellarFloor", {Entry("Lom", 2)}},
    {"Cellar", "HintCellarScrewdriver", {Entry("Otw")}},
    {"Cellar", "HintCellarRack", {Entry("MapTipPickUp")}},
    {"Cellar", "HintCellarKeypad", {}},

    {"Boiler", "HintBoilerParts", {Entry("Taho", 2)}},
    {"Boiler", "HintBoilerGauge", {Entry("TahoDoorOpened")}},
    {"Boiler", "HintBoilerSafe", {Entry("MapTipPickUp")}},

    {"Stairs", "HintStairsPistol", {Entry("Pistol")}},
    {"Stairs", "HintStairsDown", {}},

    {"Room5Start", "HintMonsterShot", {Entry("Pistol", 2)}},
    {"Room5Start", "HintMonsterKey", {Entry("ExitDoor")}},
    {"Room5Start", "HintMonsterOn", {}},

    {"ExitHall", "HintExitDoor", {Entry("ExitDoor", 2)}},
    {"ExitHall", "HintExitLight", {}},
};

// A child that is not found counts as gone, so a misspelt name in the table would mark its step
// done.
bool Present(const HintMark& mark, const engine::SceneObject& room) {
    if (mark.entry) return engine::Prefs::GetInt(mark.entry) >= mark.atLeast;
    const engine::SceneObject* thing = room.FindChild(mark.gone);
    if (!thing || !thing->ActiveInHierarchy()) return true;
    // Items in the bar stay active, parked out of sight.
    const engine::Vector3 at = thing->transform.Position();
    // Depth is ignored: a match in x and y within 0.01 is enough to count as parked.
    return std::abs(at.x - Item::PARKED.x) < 0.01f && std::abs(at.y - Item::PARKED.y) < 0.01f;
}

bool Done(const HintStep& step, const engine::SceneObject& room) {
    // all_of is true for an empty list, so without this check a room's closing step would count as
    // done and never be offered.
    if (step.done.empty()) return false;
    return std::all_of(step.done.begin(), step.done.end(), [&](const HintMark& m) { return Present(m, room); });
}

}  // namespace

namespace HintSteps {

const std::vector<HintStep>& All() { return STEPS; }

bool Knows(const std::string& room) {
    return std::any_of(STEPS.begin(), STEPS.end(), [&](const HintStep& s) { return room == s.room; });
}

// Table order decides. In the Hall, with the stone gone, HouseMap at 1 and Stones at 1, the first
// two steps are done and 1 >= 2 fails, so HintHallWall is returned, even if a later step is
// already done.
const HintStep* Next(const engine::SceneObject& room) {
    for (const HintStep& step : STEPS)
        if (room.name == step.room && !Done(step, room)) return &step;
    return nullptr;
}

int Paid(const HintStep& step) { return std::clamp(engine::Prefs::GetInt(step.name), 0, LEVELS); }

// Counts from the clamped value: a stored -1 becomes 1, and 3 stays 3.
void PayNext(const HintStep& step) { engine::Prefs::SetInt(step.name, std::min(Paid(step) + 1, LEVELS)); }

// Level 2 of HintHallMap looks up "HintHallMap2"; a level outside the range uses the nearest text.
std::string Text(const HintStep& step, int level) {
    return engine::L10n::Get(std::string(step.name) + std::to_string(std::clamp(level, 1, LEVELS)));
}

}  // namespace HintSteps
