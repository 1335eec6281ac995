#include "app/Program.h"

#include "appframe/config/BuildSettings.h"
#include "appframe/config/TargetStore.h"
#include "app/FullscreenSwitch.h"
#include "app/adtest/NetworkBench.h"
#include "app/startup/LoadSceneOnStart.h"
#include "appframe/config/provider/AppConfigProvider.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/CrossPromoPreview.h"
#include "app/automation/EditorAdsPreview.h"
#include "app/automation/LoadingOverlayPreview.h"
#include "app/automation/SceneDump.h"
#include "app/automation/ScriptFile.h"
#include "engine/Engine.h"
#include "engine/platform/BuildFlavour.h"
#include "engine/backend/Presentation.h"
#include "engine/core/Assets.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/backend/PictureDiskCache.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesService.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/WebService.h"
#include "monetization/crosspromo/links/CrossHeadController.h"
#include "sdk/SdkSuite.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <SDL.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr const char* START_SCENE = "Start";
constexpr const char* MENU_SCENE = "Menu";
constexpr double HEADLESS_FRAME = 1.0 / 60;
// Rasterised pictures kept between runs, under the data folder; deleting it only costs the next start time.
constexpr const char* PICTURE_CACHE = "pictures";  // inside the cache folder

class ProgramHost : public ScriptHost {
public:
    ProgramHost(engine::Engine& e, engine::Presentation& p) : engine(e), presentation(p) {
        previousSink = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~ProgramHost() override { engine::Log::SetSink(std::move(previousSink)); }

    engine::Engine& GetEngine() override { return engine; }
    bool Screenshot(const std::string& path, std::string& error) override {
        if (presentation.Screenshot(path)) return true;
        error = "cannot write the screenshot \"" + path + "\"";
        return false;
    }
    bool DrawList(const std::string& path, std::string& error) override {
        if (presentation.DrawList(path)) return true;
        error = "cannot write the draw list \"" + path + "\"";
        return false;
    }
    std::optional<engine::Rect> UiScreenRect(const engine::SceneObject& o) override {
        return engine::Presentation::UiScreenRect(o);
    }
    std::string Dump() override { return DumpScene(engine, *this); }
    std::vector<std::string> InventoryBar() override { return InventoryBarNames(engine.GetWorld()); }
    engine::SceneObject* SlotButton(int slot) override { return InventorySlotButton(engine.GetWorld(), slot); }
    const std::vector<std::string>& LogLines() const override { return lines; }
    bool CrossPromo(const std::string& format, std::string& error) override {
        return crossPromo.Run(engine, format, error);
    }
    bool EditorAd(const std::string& format, std::string& error) override {
        return editorAds.Run(engine, format, error);
    }
    bool LoadingOverlay(const std::string& what, std::optional<float> seconds, std::string& error) override {
        return loadingOverlays.Run(engine, what, seconds, error);
    }
    void PollEditorAdKeys() { editorAds.PollKeys(engine); }
    std::string NetworkCommand(const std::vector<std::string>& args) override {
        return bench ? bench->Command(args) : ScriptHost::NetworkCommand(args);
    }
    NetworkBench* bench = nullptr;  // the ad networks' bench, with --ad-networks

private:
    engine::Engine& engine;
    engine::Presentation& presentation;
    std::vector<std::string> lines;
    engine::Log::Sink previousSink;
    CrossPromoPreview crossPromo;
    EditorAdsPreview editorAds;
    LoadingOverlayPreview loadingOverlays;
};

// One line at exit for --stats: how much game ran, how fast against the wall clock, and the memory peak.
void PrintStats(uint64_t frames, double gameSeconds, std::chrono::steady_clock::time_point start) {
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // Linux counts it in KiB
    std::printf("stats: frames %llu, game %.2f s, wall %.3f s, ratio %.1f, peak %.1f MiB\n",
                static_cast<unsigned long long>(frames), gameSeconds, wall, wall > 0 ? gameSeconds / wall : 0.0,
                peakMiB);
    std::fflush(stdout);
}

}  // namespace

int RunProgram(const Options& options) {
    const auto start = std::chrono::steady_clock::now();
    if (!options.assets.empty()) engine::Assets::SetRoot(options.assets);
    engine::Random::Seed(options.seed);

    // Broken set-up stops the program here, with one line, before anything runs.
    std::optional<KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider> configProvider;
    try {
        configProvider.emplace();
    } catch (const KestoSubmodules::KestoCommon::App::Provider::AppConfigError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 3;
    }

    // The store this run serves: the command line's, else the build's setting; fixed before any service reads it.
    {
        using namespace KestoSubmodules::KestoCommon::StoreImplementations::Stores;
        std::string error;
        const auto store = options.store.empty() ? TargetStore::FromSetting(error) : StoreFromName(options.store);
        if (!store) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        TargetStore::Choose(*store);
    }

    std::optional<AutomationScript> script;
    if (!options.script.empty()) {
        std::string error;
        const auto text = ScriptFile::Read(options.script, error);
        if (!text) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        script = AutomationScript::Parse(*text, options.script == "-" ? "stdin" : options.script, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }

    // The ad sandbox: the named file, else the shipped default (built-in defaults when an assets folder has none).
    sdk::SandboxConfig sandbox;
    try {
        const std::string shipped = engine::Assets::PathOf("sandbox/default.yaml");
        if (!options.sandbox.empty()) {
            // A file, or the name of a preset next to the shipped default.
            std::string path = options.sandbox;
            for (const std::string& preset : {"sandbox/" + path, "sandbox/" + path + ".yaml"})
                if (!std::filesystem::exists(path) && std::filesystem::exists(engine::Assets::PathOf(preset)))
                    path = engine::Assets::PathOf(preset);
            sandbox = sdk::SandboxConfig::Load(path);
        }
        else if (std::filesystem::exists(shipped)) sandbox = sdk::SandboxConfig::Load(shipped);
    } catch (const sdk::SandboxError& e) {
        std::fprintf(stderr, "bad sandbox file: %s\n", e.what());
        return 2;
    }

    const engine::DataFolder dataFolder(options.dataDir.empty() ? engine::DataFolder::DefaultPath()
                                                                : std::filesystem::path(options.dataDir));
    const std::filesystem::path cacheFolder =
        options.cacheDir.empty()
            ? engine::PictureDiskCache::DefaultFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))
            : std::filesystem::path(options.cacheDir);
    engine::PreferencesStore store(dataFolder.Resolve("preferences.sqlite"));
    engine::Prefs::Use(&store);
    // A script that begins with clear-prefs starts a fresh install: the wipe comes before any service or scene
    // reads or writes an entry.
    if (script && script->TakeLeadingClearPrefs()) store.DeleteAll();
    engine::Device device(dataFolder);
    if (!options.lang.empty()) device.SetLanguageOverride(options.lang);
    engine::Platform::Use(&device);
    // A headless run opens no browser: the address it would open is logged, for the scripts to check.
    if (options.headless)
        device.Urls().SetLauncher([](const std::string& address) {
            engine::Log::Info("open url: {}", address);
            return true;
        });
    // Headless runs are a simulated device that is online, so every run takes the same path; --offline cuts it off.
    if (options.offline) device.Network().SetOverride(engine::NetworkReachability::NotReachable);
    else if (options.headless) device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    if (!options.configServer.empty())
        KestoSubmodules::KestoCommon::App::BuildSettings::OverrideConfigServer(options.configServer);
    if (!options.crossLinks.empty())
        KestoCrossLinks::CrossHeadController::OverrideListUrl(
            options.crossLinks == "shipped" ? KestoCrossLinks::CrossHeadController::ShippedListAddress() : options.crossLinks);

    int exitCode = 0;
    uint64_t framesRun = 0;
    double gameSeconds = 0;
    {
        // The services are made before the engine so that they outlive every call it makes to them, its shutdown
        // included, on every way out of this block.
        engine::PreferencesService prefsService(store);
        engine::WebService web;
        engine::WebPage page;
        engine::Engine engine;
        engine.Background().SetLockstep(options.headless);
        if (options.debugBuild) engine::BuildFlavour::SetDebug(true);
        if (options.releaseBuild) engine::BuildFlavour::SetDebug(false);
        engine.AddService(&prefsService);
        engine.AddService(&web);
        engine.AddService(&page);
        // The stand-in SDKs' workers stop at the engine's shutdown, before anything they call back goes away.
        sdk::SdkSuite sdks(engine, sandbox, options.seed, dataFolder);
        // A web store's page natively: the sandbox's stand-in portal answers the command bridge.
        using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;
        if (IsWebStore(TargetStore::StoreId()) && !engine::WebPage::InBrowser()) sdks.InstallPortalPage(page);

        const FullscreenSwitch fullscreen(dataFolder);
        engine::Presentation presentation(engine, {.headless = options.headless,
                                                   .width = options.width,
                                                   .height = options.height,
                                                   .fullscreen = fullscreen.AtStart(options.fullscreen),
                                                   .safeArea = options.safeArea.value_or(engine::Rect{}),
                                                   .pictureCache = (cacheFolder / PICTURE_CACHE).string()});
        if (!presentation.Ok()) {
            if (options.headless) std::fprintf(stderr, "%s\n", presentation.Error().c_str());
            else std::fprintf(stderr, "cannot open a window (%s): run headless with --headless [--script FILE]\n",
                              presentation.Error().c_str());
            // The services above end with this block, before the engine would tell them it shuts down.
            engine.Shutdown();
            engine::Prefs::Use(nullptr);
            engine::Platform::Use(nullptr);
            return 1;
        }
        ProgramHost host(engine, presentation);

        // The start scene sets up the monetization module and goes on to the menu. The testers' network bench
        // drives consent and the networks itself, so it starts at the menu, without the module.
        std::string firstScene = options.scene;
        if (firstScene.empty()) firstScene = options.adNetworks ? MENU_SCENE : START_SCENE;
        else if (options.withAds && !options.adNetworks) {
            LoadSceneOnStart::SetNextSceneOfRun(options.scene);
            firstScene = START_SCENE;
        }
        if (!engine.LoadSceneNow(firstScene)) exitCode = 1;
        std::optional<NetworkBench> bench;
        if (options.adNetworks && exitCode == 0) {
            bench.emplace(*configProvider);
            host.bench = &*bench;
        }

        uint64_t last = SDL_GetPerformanceCounter();
        const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
        for (int64_t frame = 0; exitCode == 0; ++frame) {
            if (options.frames >= 0 && frame >= options.frames) break;
            if (!presentation.PumpEvents()) break;
            if (script) {
                const auto status = script->Advance(host);
                if (status == AutomationScript::Status::Failed) {
                    std::fprintf(stderr, "%s\n", script->Failure().c_str());
                    exitCode = 1;
                    break;
                }
                if (status == AutomationScript::Status::Finished) break;
            }
            double dt = HEADLESS_FRAME;
            if (!options.headless) {
                const uint64_t now = SDL_GetPerformanceCounter();
                dt = static_cast<double>(now - last) / ticksPerSecond;
                last = now;
            }
            host.PollEditorAdKeys();
            fullscreen.Poll(presentation.Fullscreen(), [&](bool on) { presentation.SetFullscreen(on); });
            engine.Frame(dt);
            if (!engine.LoadError().empty()) exitCode = 1;
            if (engine.QuitRequested() || device.QuitRequested()) break;
            if (!options.headless) presentation.Render();
        }
        engine.Shutdown();
        framesRun = engine.GetClock().frameCount;
        gameSeconds = engine.GetClock().realtime;
    }
    engine::Prefs::Use(nullptr);
    engine::Platform::Use(nullptr);
    if (options.stats) PrintStats(framesRun, gameSeconds, start);
    return exitCode;
}
