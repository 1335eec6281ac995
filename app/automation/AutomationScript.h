#pragma once
// Automation scripts: one command a line (# comments) that drive the real game between frames and check it.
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
    };
    enum class Status { RunFrame, Finished, Failed };

    // Checks every line; an unknown command or a wrong argument count fails with the line number.
    static std::optional<AutomationScript> Parse(const std::string& text, const std::string& label, std::string& error);

    // Runs commands until one needs frames to pass. Called before every frame.
    Status Advance(ScriptHost& host);
    // Why the script failed: "FILE:LINE: command: reason".
    const std::string& Failure() const { return failure; }
    const std::vector<Command>& Commands() const { return commands; }

private:
    Status Fail(const Command& c, const std::string& reason);
    Status Execute(const Command& c, ScriptHost& host, bool& needsFrame);
    // A visible, uncovered screen point that taps the object; empty with a reason otherwise.
    std::optional<engine::Vector2> TapPoint(ScriptHost& host, engine::SceneObject& o, std::string& reason);
    engine::SceneObject* FindTarget(engine::World& w, const std::string& spec, bool includeInactive);

    std::string label;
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
    std::string failure;
};
