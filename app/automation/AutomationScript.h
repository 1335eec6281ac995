#pragma once
// Automation scripts: one command a line (# comments) that drive the real game between frames and check it.
#include "app/automation/AdsOnScreen.h"
#include "app/automation/ScriptHost.h"

#include <optional>
#include <string>
#include <vector>

class AutomationScript {
public:
    struct Command {
        int line = 0;
        std::string verb;
        std::vector<std::string> args;
        std::string text;  // the line as written
        std::string file;  // the label of the file the line is in
        std::string via;   // for a line of an included file: "OUTER:LINE: include FILE: " for each include, else empty
    };
    enum class Status { RunFrame, Finished, Failed };

    // Checks every line; an unknown command or a wrong argument count fails with the line number. `include FILE`
    // lines are replaced by FILE's commands (a relative FILE is found next to the script that names it).
    static std::optional<AutomationScript> Parse(const std::string& text, const std::string& label, std::string& error);
    // The deepest chain of includes a script may have.
    static constexpr int MAX_INCLUDE_DEPTH = 8;

    // Runs commands until one needs frames to pass. Called before every frame.
    Status Advance(ScriptHost& host);
    // Whether the script begins with clear-prefs, which the program then runs itself before anything reads or
    // writes the store (the start scene's services included): the command counts as done. Only before the first
    // Advance.
    bool TakeLeadingClearPrefs();
    // Why the script failed: "FILE:LINE: command: reason".
    const std::string& Failure() const { return failure; }
    const std::vector<Command>& Commands() const { return commands; }

private:
    static bool ParseInto(const std::string& text, const std::string& label, const std::string& via, int depth,
                          std::vector<Command>& out, std::string& error);
    // With auto-close on: closes a full-screen ad once it offers its close, holding the script while one is up.
    // RunFrame while holding (or tapping), Finished when nothing is up, Failed when an ad offers no close in time.
    Status AutoClose(ScriptHost& host);
    // Taps the ad's close as a player would, logging it; false with a reason when the close cannot be tapped.
    bool TapClose(ScriptHost& host, const OnScreenAd& ad, std::string& reason);
    Status Fail(const Command& c, const std::string& reason);
    Status Execute(const Command& c, ScriptHost& host, bool& needsFrame);
    // A visible, uncovered screen point that taps the object; empty with a reason otherwise.
    std::optional<engine::Vector2> TapPoint(ScriptHost& host, engine::SceneObject& o, std::string& reason);
    engine::SceneObject* FindTarget(engine::World& w, const std::string& target, bool includeInactive);

    std::vector<Command> commands;
    size_t next = 0;
    int64_t waitFrames = 0;
    std::optional<std::string> untilScene;
    int64_t untilFramesLeft = 0;
    const Command* untilCommand = nullptr;
    std::optional<std::string> untilLog;  // until-log: the text a log line must contain
    std::vector<engine::Key> keysToRelease;
    std::vector<engine::Vector2> swipePath;
    int64_t adWaitFramesLeft = -1;  // frames an `ad ... wait` may still take; -1: none waiting
    std::optional<std::string> untilAd;  // until-ad: the format waited for ("" any full-screen one)
    const Command* closeAdCommand = nullptr;  // a close-ad waiting for the ad to offer its close
    int64_t closeAdFramesLeft = 0;
    bool autoCloseAds = false;         // ads auto-close on
    const Command* autoCloseCommand = nullptr;  // the line that turned it on
    int64_t autoCloseHeldFrames = 0;   // frames the script has been held by the ad now up
    std::string failure;
};
