/*
 * Joins an automation script to the running program: each call goes on to the presentation, the
 * scene helpers, one of the previews, the bench or the page's command bridge. Calls that can fail
 * answer false and put a line in the caller's error string. Meanwhile the log sink set up at
 * construction gathers the lines a script can check, including the answers that page commands log
 * later.
 */
#include "app/run/ProgramHost.h"

#include "app/automation/SceneDump.h"
#include "appframe/externalcmds/ExternalCmdsService.h"
#include "engine/backend/Presentation.h"

#include <cstdint>

// The sink holds a pointer to this object, so the host must stay at one address while it is set.
// Each line is copied because the view handed in need not outlast the call.
ProgramHost::ProgramHost(engine::Engine& e, engine::Presentation& p) : engine(e), presentation(p) {
    previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
}

// The earlier sink returns before the lines are destroyed, so no later message is written into a
// dead vector. FrameLoop shuts the engine down before this, and the shutdown's messages are still
// collected.
ProgramHost::~ProgramHost() { engine::Log::SetSink(std::move(previousSink)); }

bool ProgramHost::Screenshot(const std::string& path, std::string& error) {
    if (presentation.Screenshot(path)) return true;
    error = "cannot write the screenshot \"" + path + "\"";
    return false;
}

bool ProgramHost::DrawList(const std::string& path, std::string& error) {
    if (presentation.DrawList(path)) return true;
    error = "cannot write the draw list \"" + path + "\"";
    return false;
}

std::optional<engine::Rect> ProgramHost::UiScreenRect(const engine::SceneObject& o) {
    return engine::Presentation::UiScreenRect(o);
}

std::string ProgramHost::Dump() { return DumpScene(engine, *this); }

std::vector<std::string> ProgramHost::InventoryBar() { return InventoryBarNames(engine.GetWorld()); }

engine::SceneObject* ProgramHost::SlotButton(int slot) { return InventorySlotButton(engine.GetWorld(), slot); }

bool ProgramHost::CrossPromo(const std::string& format, std::string& error) {
    return crossPromo.Run(engine, format, error);
}

bool ProgramHost::EditorAd(const std::string& format, std::string& error) {
    return editorAds.Run(engine, format, error);
}

bool ProgramHost::LoadingOverlay(const std::string& what, std::optional<float> seconds, std::string& error) {
    return loadingOverlays.Run(engine, what, seconds, error);
}

// Without a bench the base class answers; FrameLoop sets the pointer only after the first scene
// has loaded.
std::string ProgramHost::NetworkCommand(const std::vector<std::string>& args) {
    return bench ? bench->Command(args) : ScriptHost::NetworkCommand(args);
}

// True means the command was known and handed to the bridge, not that the page has answered.
bool ProgramHost::PageCommand(const std::string& name, std::string& error) {
    namespace ExternalCmds = KestoSubmodules::KestoCommon::ExternalCmds;
    using ExternalCmds::ExternalSendingCmdId;
    auto* bridge = engine.GetWorld().FindComponent<ExternalCmds::ExternalCmdsService>(true);
    if (!bridge) {
        error = "no command bridge in this scene";
        return false;
    }
    std::optional<ExternalSendingCmdId> cmd;
    // Turns the name into an id by trying 1, 2, 3 and so on until one matches or has an empty
    // name. The ids must therefore run without a gap: a command after a hole would never be found.
    for (int32_t id = 1; !cmd && !ExternalCmds::Name(static_cast<ExternalSendingCmdId>(id)).empty(); ++id)
        if (ExternalCmds::Name(static_cast<ExternalSendingCmdId>(id)) == name)
            cmd = static_cast<ExternalSendingCmdId>(id);
    if (!cmd) {
        error = "page-cmd wants a command of the game to its page, got \"" + name + "\"";
        return false;
    }
    // The handler is added once per host; adding it on each command would log every event several
    // times. It captures nothing of the host, so it does not depend on the host's lifetime.
    if (!pageEventsLogged) {
        pageEventsLogged = true;
        bridge->OnExternalCmdRecieved().Add([](ExternalCmds::ExternalRecieveCmdId got, const std::string& text) {
            engine::Log::Info("page-cmd: the page raised {} \"{}\"", ExternalCmds::Name(got), text);
        });
    }
    // Each request's answer, as the bridge pairs it with the request's callback.
    const auto answered = [name](auto value) { engine::Log::Info("page-cmd: {} answered {}", name, value); };
    // Logged before the call, so that an answer given at once still follows it in the log.
    engine::Log::Info("page-cmd: {} sent", name);
    switch (*cmd) {
        case ExternalSendingCmdId::GetCurrentLanguage:
            bridge->GetCurrentLang([answered](const std::string& code) { answered("\"" + code + "\""); });
            break;
        case ExternalSendingCmdId::GetCurrentDomain:
            bridge->GetCurrentDomain([answered](const std::string& domain) { answered("\"" + domain + "\""); });
            break;
        case ExternalSendingCmdId::GetAutentificationState:
            bridge->GetAutentificationState([answered](bool state) { answered(state ? "true" : "false"); });
            break;
        case ExternalSendingCmdId::ShowAutentification:
            bridge->TryToLogin([answered](bool state) { answered(state ? "true" : "false"); });
            break;
        case ExternalSendingCmdId::GetRateAvailiableState:
            bridge->GetRateAvailiableState([answered](bool state) { answered(state ? "true" : "false"); });
            break;
        case ExternalSendingCmdId::ShowRateNative: bridge->ShowRateNativeDialog(); break;
        default: bridge->Send(*cmd); break;
    }
    return true;
}

void ProgramHost::PollEditorAdKeys() { editorAds.PollKeys(engine); }
