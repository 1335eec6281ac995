#include "app/run/ProgramHost.h"

#include "app/automation/SceneDump.h"
#include "engine/backend/Presentation.h"

ProgramHost::ProgramHost(engine::Engine& e, engine::Presentation& p) : engine(e), presentation(p) {
    previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
}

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

std::string ProgramHost::NetworkCommand(const std::vector<std::string>& args) {
    return bench ? bench->Command(args) : ScriptHost::NetworkCommand(args);
}

void ProgramHost::PollEditorAdKeys() { editorAds.PollKeys(engine); }
