#pragma once
// What an automation script reaches of the running program: the loop, the screen (screenshots, draw lists), the
// scene dump, the log lines so far, the previews of the module's windows and the testers' network bench.
#include "app/adtest/NetworkBench.h"
#include "app/automation/CrossPromoPreview.h"
#include "app/automation/EditorAdsPreview.h"
#include "app/automation/LoadingOverlayPreview.h"
#include "app/automation/ScriptHost.h"
#include "engine/log/Log.h"

#include <string>
#include <vector>

namespace engine {
class Presentation;
}

class ProgramHost : public ScriptHost {
public:
    // Collects every log line from now until it ends.
    ProgramHost(engine::Engine& engine, engine::Presentation& presentation);
    ~ProgramHost() override;
    ProgramHost(const ProgramHost&) = delete;
    ProgramHost& operator=(const ProgramHost&) = delete;

    engine::Engine& GetEngine() override { return engine; }
    bool Screenshot(const std::string& path, std::string& error) override;
    bool DrawList(const std::string& path, std::string& error) override;
    std::optional<engine::Rect> UiScreenRect(const engine::SceneObject& o) override;
    std::string Dump() override;
    std::vector<std::string> InventoryBar() override;
    engine::SceneObject* SlotButton(int slot) override;
    const std::vector<std::string>& LogLines() const override { return lines; }
    bool CrossPromo(const std::string& format, std::string& error) override;
    bool EditorAd(const std::string& format, std::string& error) override;
    bool LoadingOverlay(const std::string& what, std::optional<float> seconds, std::string& error) override;
    std::string NetworkCommand(const std::vector<std::string>& args) override;
    bool PageCommand(const std::string& name, std::string& error) override;

    // The editor ads window's developer keys, once a frame.
    void PollEditorAdKeys();
    NetworkBench* bench = nullptr;  // the ad networks' bench, with --ad-networks

private:
    engine::Engine& engine;
    engine::Presentation& presentation;
    std::vector<std::string> lines;
    engine::Log::Sink previousSink;
    CrossPromoPreview crossPromo;
    EditorAdsPreview editorAds;
    LoadingOverlayPreview loadingOverlays;
    bool pageEventsLogged = false;  // the bridge's notifications are logged once a script sends a page command
};
