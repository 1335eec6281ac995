#pragma once
// The hidden developer tools: a tool bar filled from the tool lists of "CheatPanels", one panel open at a time, and
// the on/off switch that a debug build, the trusted device's hidden button or the gesture flips. Made once at start-up
// as a copy of its template (scenes/devtools/CheatService.yaml) and kept alive for the whole run.
#include "devtools/CheatToolList.h"
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace engine {
class Container;
class Text;
}

namespace Kesto_common::Cheats {

class BtnCheatTool;
namespace Panels {
class BaseCheatPanel;
}

class CheatService : public engine::Component {
public:
    // The preference entry of the on/off state (1 on, 0 off): a setting of the build.
    static const std::string& CHEAT_SERVICE_PREFS_KEY();
    static constexpr const char* CHEAT_PANELS_DIR = "CheatPanels";

    // The injection method; the creation steps run here: the trust check, on or off, the tool-bar buttons. The gate
    // components under the service's object receive the service here too.
    void Construct(engine::Container* container);

    bool IsEnabled() const { return _isEnabled; }
    void Enable();
    void Disable();
    void Toggle();

    void OpenToolBar();
    void CloseToolBar();
    // Opens the panel with that id (its template "CheatPanels/<id>"); any open one goes first.
    void CheatToolClick(std::string cheatToolId);
    void DestroyOpenedCheatPanelIfNeed();
    // Every tool list of "CheatPanels", by ascending Order (ties by file name).
    std::vector<CheatToolList> LoadAllCheatToolLists();
    void CreateToolButtons();
    void Log(std::string text) { (void)text; }

    Panels::BaseCheatPanel* OpenedCheatPanel() const { return _openedCheatPanel; }

    // Set in the template.
    engine::SceneObject* _toolBar = nullptr;                // the bar with one button per panel; starts hidden
    engine::SceneObject* _canvas = nullptr;                 // the root of all cheat interface: active while on
    BtnCheatTool* _btnCheatToolReference = nullptr;         // the bar button copied for every panel id
    engine::SceneObject* _cheatPanelsParent = nullptr;      // where opened panels are placed
    engine::Text* _deviceNote = nullptr;                    // this device's id and what keeps the tools on; may be none

private:
    void Store(int value);
    // The bar's note on this device: its id (to add to the trusted list) and what the next start does with the tools.
    void WriteDeviceNote(bool trusted);

    engine::Container* _diContainer = nullptr;  // injected; panels take their services from it
    bool _isEnabled = false;
    Panels::BaseCheatPanel* _openedCheatPanel = nullptr;
};

}  // namespace Kesto_common::Cheats
