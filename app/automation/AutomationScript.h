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

    // How a command's words become its arguments: one per word, or the rest of the line as a log text, or a name
    // (double-quoted when it holds spaces) and a value that may hold spaces.
    enum class ArgumentForm { Words, LogText, NameValue };
    // One command of the table: what a script writes, the one line --help prints for it, and what runs it.
    struct CommandInfo {
        const char* name;
        const char* arguments;  // as --help shows them ("NAME [S]"); empty for none
        size_t minArgs;
        size_t maxArgs;
        ArgumentForm form;
        const char* help;
        // Runs the command before a frame; sets needsFrame when frames must pass before the next one. None for a
        // command that parsing replaces (include).
        Status (AutomationScript::*run)(const Command& c, ScriptHost& host, bool& needsFrame);
    };
    // Every command, in the order --help lists them.
    static const std::vector<CommandInfo>& CommandTable();
    // The table's row for the name; null for an unknown command.
    static const CommandInfo* FindCommand(const std::string& name);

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
    // The commands of input (InputCommands.cpp).
    Status TapOrSelectCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status TapAtCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status SwipeCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status PressCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    // The commands of waits (WaitCommands.cpp).
    Status WaitCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status UntilSceneCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status UntilLogCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    // The commands of expectations (ExpectCommands.cpp).
    Status ExpectSceneCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectPrefCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectVisibleCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectHiddenCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectAbsentCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectTextCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectFileCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectLogCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectNoLogCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectBarCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    // The commands of ads (AdCommands.cpp).
    Status CrosspromoCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status EditorAdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status PageCmdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status LoadingOverlayCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status AdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status UntilAdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status CloseAdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectAdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectNoAdCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ExpectBannerCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status AdsCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status AdsTimelineCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    // The commands of tools (ToolCommands.cpp).
    Status SetPrefCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ClearPrefsCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status DumpCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status DigestCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status ScreenshotCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status DrawListCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status NetworkStateCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status AppStateCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status SeedCommand(const Command& c, ScriptHost& host, bool& needsFrame);
    Status QuitCommand(const Command& c, ScriptHost& host, bool& needsFrame);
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
