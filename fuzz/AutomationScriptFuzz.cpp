// Automation scripts: any text either parses or is refused naming a line; a parsed script then runs against a small
// scene for a bounded number of frames, and every command either acts or fails the script with a reason.
#include "fuzz/support/FuzzSupport.h"

#include "app/automation/AutomationScript.h"
#include "engine/platform/Prefs.h"

#include <cstdlib>

namespace {

constexpr int MAX_FRAMES = 240;  // frames one input may run (a script may ask to wait for ever)

// The program's side of a script, without a window, a renderer or the game's bar.
class Host : public ScriptHost {
public:
    engine::Engine& GetEngine() override { return engine; }
    bool Screenshot(const std::string&, std::string& error) override {
        error = "no screenshots while fuzzing";
        return false;
    }
    std::optional<engine::Rect> UiScreenRect(const engine::SceneObject&) override { return std::nullopt; }
    std::string Dump() override { return {}; }
    std::vector<std::string> InventoryBar() override { return {}; }
    engine::SceneObject* SlotButton(int) override { return nullptr; }
    const std::vector<std::string>& LogLines() const override { return lines; }

    engine::Engine engine;
    std::vector<std::string> lines{"a line of the log"};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    std::string error;
    auto script = AutomationScript::Parse(fuzz::Text(data, size), "fuzz.hhs", error);
    if (!script) {
        if (error.rfind("fuzz.hhs:", 0) != 0) std::abort();
        return 0;
    }
    engine::PreferencesStore store(engine::PreferencesStore::IN_MEMORY);
    engine::Prefs::Use(&store);
    {
        Host host;
        if (!host.engine.LoadSceneNow("ScriptTest")) std::abort();
        for (int frame = 0; frame < MAX_FRAMES; ++frame) {
            const AutomationScript::Status status = script->Advance(host);
            if (status == AutomationScript::Status::Failed && script->Failure().rfind("fuzz.hhs:", 0) != 0)
                std::abort();
            if (status != AutomationScript::Status::RunFrame) break;
            host.engine.Frame(1.0 / 60);
        }
    }
    engine::Prefs::Use(nullptr);
    return 0;
}
