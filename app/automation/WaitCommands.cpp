// Commands that let frames pass: a count, or until a scene or a log line comes.
#include "app/automation/AutomationScript.h"

#include "app/automation/ScriptValues.h"

using namespace automation;

// Starts waits without blocking: a handler notes in the script's members what to wait for and sets
// needsFrame. A condition already met costs no frame.
AutomationScript::Status AutomationScript::WaitCommand(const Command& c, ScriptHost&, bool& needsFrame) {
    const auto& a = c.args;
    int64_t frames = 0;
    if (!ParseWait(a[0], frames)) return Fail(c, "wait wants frames (N) or seconds (Ns)");
    if (frames > 0) {
        // The frame asked for here is the first of the count, so "5" leaves 4 and "0" passes at
        // once.
        waitFrames = frames - 1;
        needsFrame = true;
    }
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::UntilSceneCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    engine::Engine& e = host.GetEngine();
    const auto& a = c.args;
    int64_t frames = static_cast<int64_t>(DEFAULT_UNTIL_SECONDS * FRAMES_PER_SECOND);
    if (a.size() == 2 && !ParseTimeOut(a[1], frames)) return Fail(c, "the time-out is in seconds");
    if (!SceneReached(e, a[0])) {
        untilScene = a[0];
        untilFramesLeft = frames;
        // Only the address is kept, so the command must stay in place until the wait ends.
        untilCommand = &c;
        needsFrame = true;
    }
    return Status::RunFrame;
}

AutomationScript::Status AutomationScript::UntilLogCommand(const Command& c, ScriptHost& host, bool& needsFrame) {
    const auto& a = c.args;
    // Lines logged before this command count too, so only a text not yet seen starts the wait, of
    // at most 36000 frames.
    if (!AnyLineContains(host.LogLines(), a[0])) {
        untilLog = a[0];
        untilFramesLeft = static_cast<int64_t>(UNTIL_LOG_SECONDS * FRAMES_PER_SECOND);
        untilCommand = &c;
        needsFrame = true;
    }
    return Status::RunFrame;
}
