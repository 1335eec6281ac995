/*
 * Runs the developer tools inside the game: decides at start-up whether they are on, fills a bar
 * with one button per panel id, and builds a panel from its template when its button is tapped.
 * Construct comes first, because it stores the container that panels receive and makes the
 * buttons. A tap then travels from the button's callback to CheatToolClick, which replaces the
 * open panel and hides the bar. The on/off state lives in a member, in the canvas's active flag
 * and in a preference, and Enable and Disable change all three together.
 */
#include "devtools/CheatService.h"

#include "devtools/BtnCheatTool.h"
#include "devtools/CheatSettings.h"
#include "devtools/core/CheatBtnForTrustedDevice.h"
#include "devtools/core/GestureCodeCatcher.h"
#include "devtools/core/TrustedDevicesData.h"
#include "devtools/panels/BaseCheatPanel.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <filesystem>

namespace Kesto_common::Cheats {

HH_COMPONENT(CheatService, engine::Field("_toolBar", &CheatService::_toolBar),
             engine::Field("_canvas", &CheatService::_canvas),
             engine::Field("_btnCheatToolReference", &CheatService::_btnCheatToolReference),
             engine::Field("_cheatPanelsParent", &CheatService::_cheatPanelsParent),
             engine::Field("_deviceNote", &CheatService::_deviceNote),
             engine::Method("Enable", &CheatService::Enable), engine::Method("Disable", &CheatService::Disable),
             engine::Method("Toggle", &CheatService::Toggle), engine::Method("OpenToolBar", &CheatService::OpenToolBar),
             engine::Method("CloseToolBar", &CheatService::CloseToolBar),
             engine::Method("CheatToolClick", &CheatService::CheatToolClick));

namespace {

namespace fs = std::filesystem;

// A panel id names one file of the folder: a plain name, never a path.
bool IsPanelName(const std::string& id) {
    // Both kinds of slash are refused on every platform, so "Coins" passes while "../Coins" and
    // "a\b" fail. A null character is refused because it would end the path early wherever it is
    // read as a C string.
    return !id.empty() && id != "." && id != ".." && id.find_first_of("/\\") == std::string::npos &&
           id.find('\0') == std::string::npos;
}

}  // namespace

// An empty key turns persistence off: Store then writes nothing and Construct treats the stored
// state as off.
const std::string& CheatService::CHEAT_SERVICE_PREFS_KEY() { return CheatSettings::Get().prefsKey; }

void CheatService::Construct(engine::Container* container) {
    _diContainer = container;
    for (auto* catcher : Object().GetComponentsInChildren<Core::GestureCodeCatcher>(true)) catcher->Construct(this);
    for (auto* button : Object().GetComponentsInChildren<Core::CheatBtnForTrustedDevice>(true)) button->Construct(this);

    const bool trusted = Core::TrustedDevicesData::IsThisDeviceTrusted();
    // This must precede the read of the preference below. On an untrusted device a 1 left by the
    // last run becomes 0 here, so a build that is not debug starts with the tools off.
    if (!trusted) Store(0);
    WriteDeviceNote(trusted);
    const bool storedOn = !CHEAT_SERVICE_PREFS_KEY().empty() && engine::Prefs::GetInt(CHEAT_SERVICE_PREFS_KEY()) == 1;
    if (engine::BuildFlavour::IsDebug() || storedOn) Enable();
    else Disable();
    // Not to be repeated: each call adds another full set of buttons beside the earlier ones.
    CreateToolButtons();
}

// The text depends on the build and on trust, not on whether the tools are on now, so Toggle need
// not rewrite it. The debug wording wins even on a trusted device.
void CheatService::WriteDeviceNote(bool trusted) {
    if (!_deviceNote) return;
    std::string id;
    // The id is only shown, so failing to get it must not stop the start-up.
    try {
        id = engine::Platform::GetDevice().DeviceId();
    } catch (const std::exception&) {
        id = "not known";
    }
    _deviceNote->text = "This device:\n" + id + "\n" +
                        (engine::BuildFlavour::IsDebug() ? "Developer build: the tools are on at every start."
                         : trusted ? "Trusted: six taps on the top left corner switch the tools, which stay as left."
                                   : "Not trusted: the tools are off again at the next start.");
}

void CheatService::Store(int value) {
    if (!CHEAT_SERVICE_PREFS_KEY().empty()) engine::Prefs::SetInt(CHEAT_SERVICE_PREFS_KEY(), value);
}

void CheatService::Enable() {
    _isEnabled = true;
    if (_canvas) _canvas->SetActive(true);
    // Saved for the next start, where Construct keeps it only if the device is trusted.
    Store(1);
    engine::Log::Info("Cheats: the developer tools are on");
}

void CheatService::Disable() {
    _isEnabled = false;
    if (_canvas) _canvas->SetActive(false);
    // In a debug build this lasts for the current run only, since Construct enables the tools
    // whatever is stored.
    Store(0);
    engine::Log::Info("Cheats: the developer tools are off");
}

void CheatService::Toggle() {
    if (_isEnabled) Disable();
    else Enable();
}

void CheatService::OpenToolBar() {
    if (_toolBar) _toolBar->SetActive(true);
}

void CheatService::CloseToolBar() {
    if (_toolBar) _toolBar->SetActive(false);
}

std::vector<CheatToolList> CheatService::LoadAllCheatToolLists() {
    const engine::Resources resources(engine::Assets::Root());
    std::vector<fs::path> files;
    std::error_code ec;
    // With the error code passed in, a missing folder gives an empty loop instead of an exception,
    // and the bar simply gets no buttons.
    for (const auto& entry : fs::directory_iterator(resources.AssetsRoot() / CHEAT_PANELS_DIR, ec)) {
        const fs::path& file = entry.path();
        if (entry.is_regular_file(ec) && (file.extension() == ".yaml" || file.extension() == ".json"))
            files.push_back(file);
    }
    if (ec) engine::Log::Error("Cheats: the folder {} cannot be read: {}", CHEAT_PANELS_DIR, ec.message());
    // Directory order is unspecified. Sorting by name first lets the stable sort below settle
    // ties: files a, b, c with orders 2, 1, 1 come out as b, c, a.
    std::sort(files.begin(), files.end());
    std::vector<CheatToolList> lists;
    for (const fs::path& file : files) {
        const std::string resource = std::string(CHEAT_PANELS_DIR) + "/" + file.stem().string();
        const auto asset = resources.LoadDataAsset(resource);
        if (!asset || asset->file != file) continue;  // a name with both extensions is read once, as the loader does
        // The folder holds the panels' templates too: only a file naming the list's key is read as a list, so the
        // start does not parse every panel's scene.
        if (asset->text.find("_cheatToolList") == std::string::npos) continue;
        // A list that does not parse is dropped and the remaining files are still read.
        if (auto list = CheatToolList::Parse(asset->text, resource)) lists.push_back(std::move(*list));
    }
    std::stable_sort(lists.begin(), lists.end(),
                     [](const CheatToolList& a, const CheatToolList& b) { return a.Order() < b.Order(); });
    return lists;
}

void CheatService::CreateToolButtons() {
    std::vector<std::string> ids;
    for (const auto& list : LoadAllCheatToolLists())
        for (auto& id : list.GetIds()) ids.push_back(std::move(id));
    if (_btnCheatToolReference) {
        engine::SceneObject& reference = _btnCheatToolReference->Object();
        for (const auto& id : ids) {
            engine::SceneObject* copy = engine::SceneLoader::Copy(reference.GetWorld(), reference, reference.Parent());
            copy->name = reference.name + "_" + id;  // so that scripts and testers tell the buttons apart
            // The callback holds a plain pointer to this service, so the service must outlive the
            // buttons. Ids are not checked for duplicates: one named in two lists gets two
            // buttons.
            if (auto* button = copy->GetComponent<BtnCheatTool>())
                button->Init(id, [this](const std::string& clicked) { CheatToolClick(clicked); });
        }
        reference.SetActive(false);
    } else {
        engine::Log::Error("Cheats: the tool bar has no button to copy");
    }
    CloseToolBar();
}

void CheatService::DestroyOpenedCheatPanelIfNeed() {
    if (!_openedCheatPanel) return;
    _openedCheatPanel->Object().Destroy();
    // Cleared so that a second call does nothing instead of destroying the same panel again.
    _openedCheatPanel = nullptr;
}

void CheatService::CheatToolClick(std::string cheatToolId) {
    // Done before the id is checked, so an unknown id also leaves no panel open.
    DestroyOpenedCheatPanelIfNeed();
    const std::string resource = std::string(CHEAT_PANELS_DIR) + "/" + cheatToolId;
    const engine::Resources resources(engine::Assets::Root());
    const auto file = IsPanelName(cheatToolId) ? resources.Find(resource, std::array<std::string_view, 1>{".yaml"})
                                               : std::nullopt;
    if (file) {
        engine::World& world = Object().GetWorld();
        // The template is built as a root so that its own references resolve, and nothing in it wakes before
        // it sits under the panels' parent with its services injected.
        world.BeginBatch();
        // Roots at this index and beyond are taken as the template's own: with 3 before and 5
        // after, the loop below looks at 3 and 4.
        const size_t before = world.RootCount();
        try {
            engine::SceneLoader::LoadFile(world, resources.AssetsRoot().string(), resource + ".yaml");
        } catch (const engine::SceneError& e) {
            // There is no early return, because EndBatch must still be reached and any roots
            // already built must still be sorted out below.
            engine::Log::Error("Cheats: the panel \"{}\" cannot be built: {}", cheatToolId, e.what());
        }
        // The panel is the template's root; anything else the file holds has no place here.
        Panels::BaseCheatPanel* panel = nullptr;
        for (size_t i = before; i < world.RootCount(); ++i) {
            engine::SceneObject* object = world.Root(i);
            // The first root carrying a panel component is kept. Once it is found the test fails
            // for each later root, so a second panel is removed as well.
            if (!panel && (panel = object->GetComponent<Panels::BaseCheatPanel>())) continue;
            engine::Log::Error("Cheats: the template of \"{}\" has an object \"{}\" that is not its panel",
                               cheatToolId, object->name);
            object->Destroy();
        }
        if (panel) {
            if (_cheatPanelsParent) panel->Object().SetParent(_cheatPanelsParent);
            for (auto* p : panel->Object().GetComponentsInChildren<Panels::BaseCheatPanel>(true)) p->Construct(_diContainer);
        }
        world.EndBatch();
        if (panel) {
            // Recorded before Open runs, so code reached from Open already sees this panel as the
            // opened one.
            _openedCheatPanel = panel;
            panel->Open();
        }
    } else {
        engine::Log::Info("Cheats: no panel \"{}\"", cheatToolId);
    }
    CloseToolBar();
}

}  // namespace Kesto_common::Cheats
