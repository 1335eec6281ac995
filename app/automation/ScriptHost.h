#pragma once
// What an automation script needs from the running program beyond the engine.
#include "engine/Engine.h"
#include "engine/render/Screen.h"

#include <optional>
#include <string>
#include <vector>

class ScriptHost {
public:
    virtual ~ScriptHost() = default;
    virtual engine::Engine& GetEngine() = 0;
    // Renders the current frame into a PNG file.
    virtual bool Screenshot(const std::string& path, std::string& error) = 0;
    // Renders the current frame and writes it as a draw list (what a bare SDL program needs to draw it too).
    virtual bool DrawList(const std::string& /*path*/, std::string& error) {
        error = "this program draws nothing";
        return false;
    }
    // A UI element's rectangle in screen pixels (origin top left), when it is one.
    virtual std::optional<engine::Rect> UiScreenRect(const engine::SceneObject& object) = 0;
    // The scene, the current view, the visible tappable objects and the inventory bar, one item a line.
    virtual std::string Dump() = 0;
    // Names of the items in the inventory bar, left to right.
    virtual std::vector<std::string> InventoryBar() = 0;
    // The object of the bar's slot button k (0-based), if the scene has a bar.
    virtual engine::SceneObject* SlotButton(int slot) = 0;
    // Every line logged since the program started.
    virtual const std::vector<std::string>& LogLines() const = 0;
    // Puts up a window of the house ad source ("interstitial", "reward", "rewarded-interstitial", "banner",
    // "hide-banner"); false with a reason when it cannot.
    virtual bool CrossPromo(const std::string& /*format*/, std::string& error) {
        error = "no cross-promotion preview in this program";
        return false;
    }
    // Puts up a stand-in ad window of developer builds ("interstitial", "reward", "banner", "hide-banner").
    virtual bool EditorAd(const std::string& /*format*/, std::string& error) {
        error = "no stand-in ad windows in this program";
        return false;
    }
    // Puts up a loading overlay ("plain" or "interstitial", its bar filling over `seconds` or its default), or
    // hides both ("hide").
    virtual bool LoadingOverlay(const std::string& /*what*/, std::optional<float> /*seconds*/, std::string& error) {
        error = "no loading overlays in this program";
        return false;
    }
    // Sends the page command `name` (an ExternalSendingCmdId member) through the command bridge, with a
    // callback that logs the page's answer; false with a reason when it cannot.
    virtual bool PageCommand(const std::string& /*name*/, std::string& error) {
        error = "no command bridge in this program";
        return false;
    }
    // The `ad` command for the ad networks' bench: empty when done, "wait" to run it again next frame, else why not.
    virtual std::string NetworkCommand(const std::vector<std::string>& args) {
        (void)args;
        return "the ad networks are not running (start the game with --ad-networks)";
    }
};
