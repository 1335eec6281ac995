#pragma once
// The steps the house is solved in, room by room, for the hint dialog: a room's hint is for its first step not yet
// done. A step is done once all its marks are there; a mark is a store entry at or above a value, or a thing of
// the room that is no longer in it (taken into the bar, used, or hidden). Each step speaks in three levels, from a
// nudge to its solution; how many levels the player has paid for is kept in the store under the step's name, so a
// level once watched for is shown again for free, in this run and after a restart.
#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

struct HintMark {
    const char* entry = nullptr;  // a store entry that must be at least `atLeast`; none: see `gone`
    int atLeast = 1;
    const char* gone = nullptr;   // a child of the room that must no longer be in it (hidden or in the bar)
};

struct HintStep {
    const char* room;              // the view the step belongs to
    const char* name;              // store entry of the levels paid; its texts are NAME1..NAME3
    std::vector<HintMark> done;    // all present: the step is done; none: the room's last step, never done here
};

namespace HintSteps {

constexpr int LEVELS = 3;  // nudge, the thing and the item to use, the solution

// Does this room have steps at all (a view without steps shows its hint picture instead)?
bool Knows(const std::string& room);
// The room's first step not yet done; null when every step of the room is done.
const HintStep* Next(const engine::SceneObject& room);
// Levels of the step paid for so far, 0..LEVELS (a stored value out of range counts as the nearest end).
int Paid(const HintStep& step);
// One more level paid for (never past LEVELS).
void PayNext(const HintStep& step);
// The step's text of a level 1..LEVELS, in the current language.
std::string Text(const HintStep& step, int level);
// Every step of every room, in order.
const std::vector<HintStep>& All();

}  // namespace HintSteps
