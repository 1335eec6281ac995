// Commands that act as the player's hands: taps, a swipe, a key.
#include "app/automation/AutomationScript.h"

#include "app/automation/ScriptValues.h"
#include "engine/input/Input.h"
#include "engine/render/Screen.h"

#include <algorithm>

using namespace automation;

namespace {

// A pointer's pixel lies on the screen: 0 <= x < width, 0 <= y < height.
bool OnScreen(double x, double y) {
    // ParseDouble lets "nan" and "inf" through; both fail these comparisons, so neither reaches
    // the input as a point.
    return x >= 0 && y >= 0 && x < engine::Screen::Width() && y < engine::Screen::Height();
}

std::string ScreenSize() {
    return std::to_string(engine::Screen::Width()) + "x" + std::to_string(engine::Screen::Height());
}

}  // namespace

// Serves two verbs that differ only in how they find the object: `select` goes through the
// inventory bar, the other through FindTarget among visible objects. Both then tap at the point
// TapPoint gives.
AutomationScript::Status AutomationScript::TapOrSelectCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    engine::World& w = e.GetWorld();
    const auto& a = c.args;
    engine::SceneObject* o = nullptr;
    if (c.verb == "select") {
        long long slot = 0;
        // A whole number is taken as the 0-based slot itself, so an item named "2" could not be
        // picked by name. Among items of the same name the leftmost wins.
        if (!ParseInt(a[0], slot)) {
            // An item's name picks the slot holding it: a restored bar need not keep the order of pick-up.
            const auto bar = host.InventoryBar();
            const auto it = std::find(bar.begin(), bar.end(), a[0]);
            if (it == bar.end()) return Fail(c, "no \"" + a[0] + "\" in the bar");
            slot = it - bar.begin();
        }
        o = host.SlotButton(static_cast<int>(slot));
        if (!o) return Fail(c, "no inventory slot " + a[0] + " in this scene");
    } else {
        o = FindTarget(w, a[0], false);
        if (!o) {
            engine::SceneObject* hidden = FindTarget(w, a[0], true);
            return Fail(c, hidden ? "\"" + hidden->Path() + "\" is hidden" : "no object \"" + a[0] + "\"");
        }
    }
    std::string reason;
    // TapPoint may find no point to tap; its reason then becomes the command's failure, and no
    // input is sent.
    const auto p = TapPoint(host, *o, reason);
    if (!p) return Fail(c, reason);
    e.GetInput().Tap(*p);
    // Asks for a frame, so that the game can handle the tap before the script goes on.
    needsFrame = true;
    return Status::RunFrame;
}

// Sends the tap to the pixel as given, without looking up an object there, so it succeeds even
// where nothing reacts.
AutomationScript::Status AutomationScript::TapAtCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    double x = 0, y = 0;
    if (!ParseDouble(a[0], x) || !ParseDouble(a[1], y)) return Fail(c, "tap-at wants pixel coordinates");
    if (!OnScreen(x, y)) return Fail(c, "the point lies outside the " + ScreenSize() + " screen");
    e.GetInput().Tap({static_cast<float>(x), static_cast<float>(y)});
    needsFrame = true;
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::SwipeCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    double v[4];
    for (int i = 0; i < 4; ++i)
        if (!ParseDouble(a[static_cast<size_t>(i)], v[i])) return Fail(c, "swipe wants pixel coordinates");
    // Checking the two ends is enough, since a straight line between two points of a rectangle
    // stays inside it.
    if (!OnScreen(v[0], v[1]) || !OnScreen(v[2], v[3]))
        return Fail(c, "the swipe lies outside the " + ScreenSize() + " screen");
    constexpr int STEPS = 10;
    e.GetInput().PointerPress({static_cast<float>(v[0]), static_cast<float>(v[1])});
    // Only the press happens now; the moves are queued in swipePath for later. Counting starts at
    // 1 because the press already stands at the start, and the last step has t = 1, the end point.
    // From x 100 to 300 the queued values are about 120, 140 and so on up to 300.
    for (int i = 1; i <= STEPS; ++i) {
        const float t = static_cast<float>(i) / STEPS;
        swipePath.push_back(
            {static_cast<float>(v[0] + (v[2] - v[0]) * t), static_cast<float>(v[1] + (v[3] - v[1]) * t)});
    }
    needsFrame = true;
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::PressCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    const engine::Key k = engine::Input::KeyFromName(a[0]);
    // Key::Other stands for a name not known, so it is refused before any key goes down.
    if (k == engine::Key::Other) return Fail(c, "unknown key \"" + a[0] + "\"");
    e.GetInput().KeyDown(k);
    // The key stays down after this command; the list remembers it for its release, which is not
    // done here.
    keysToRelease.push_back(k);
    needsFrame = true;
    return Status::RunFrame;
}
