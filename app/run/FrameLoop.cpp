#include "app/run/FrameLoop.h"

#include "app/FullscreenSwitch.h"
#include "app/run/ProgramHost.h"
#include "app/startup/LoadSceneOnStart.h"
#include "appframe/config/TargetStore.h"
#include "engine/Engine.h"
#include "engine/backend/PictureDiskCache.h"
#include "engine/backend/Presentation.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesService.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebPage.h"
#include "engine/platform/Threads.h"
#include "engine/platform/WebService.h"
#include "sdk/SdkSuite.h"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include "engine/platform/DataFolderSyncBrowser.h"
#endif

#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

constexpr const char* START_SCENE = "Start";
constexpr const char* MENU_SCENE = "Menu";
constexpr double HEADLESS_FRAME = 1.0 / 60;
// Rasterised pictures kept between runs, inside the cache folder; deleting it only costs the next start time.
constexpr const char* PICTURE_CACHE = "pictures";

}  // namespace

// In the order they are made; they end in the reverse order, the engine's shutdown first.
struct FrameLoop::Parts {
    engine::DataFolder dataFolder;
    engine::PreferencesStore store;
    engine::Device device;
    // The services are made before the engine so that they outlive every call it makes to them, its shutdown
    // included.
    engine::PreferencesService prefsService;
#ifdef __EMSCRIPTEN__
    engine::DataFolderSync dataSync{store};  // the data folder into IndexedDB after each commit
#endif
    engine::WebService web;
    engine::WebPage page;  // the page of a browser build, or the native stand-in of a web store's page
    engine::Engine engine;
    // The stand-in SDKs' workers stop at the engine's shutdown, before anything they call back goes away.
    std::optional<sdk::SdkSuite> sdks;
    std::optional<FullscreenSwitch> fullscreen;  // F11 and Alt+Enter, and the choice kept for the next start
    std::optional<engine::Presentation> presentation;
    std::optional<ProgramHost> host;
    std::optional<NetworkBench> bench;

    explicit Parts(const std::filesystem::path& folder)
        : dataFolder(folder), store(dataFolder.Resolve("preferences.sqlite")), device(dataFolder), prefsService(store) {}
};

FrameLoop::FrameLoop(ProgramSetup& s) : setup(s) {
    const Options& options = setup.options;
    parts = std::make_unique<Parts>(setup.dataFolder);
    Parts& p = *parts;
    engine::Prefs::Use(&p.store);
    // A script that begins with clear-prefs starts a fresh install: the wipe comes before any service or scene
    // reads or writes an entry.
    if (setup.script && setup.script->TakeLeadingClearPrefs()) p.store.DeleteAll();
    if (!options.lang.empty()) p.device.SetLanguageOverride(options.lang);
    engine::Platform::Use(&p.device);
    // A headless run opens no browser: the address it would open is logged, for the scripts to check.
    if (options.headless)
        p.device.Urls().SetLauncher([](const std::string& address) {
            engine::Log::Info("open url: {}", address);
            return true;
        });
    // Headless runs are a simulated device that is online, so every run takes the same path; --offline cuts it off.
    if (options.offline) p.device.Network().SetOverride(engine::NetworkReachability::NotReachable);
    else if (options.headless) p.device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);

    p.engine.Background().SetLockstep(setup.settings.lockstep);
    p.engine.AddService(&p.prefsService);
#ifdef __EMSCRIPTEN__
    p.engine.AddService(&p.dataSync);
#endif
    p.engine.AddService(&p.web);
    p.engine.AddService(&p.page);
    p.sdks.emplace(p.engine, setup.sandbox, setup.settings.seed, p.dataFolder);
    // A web store's page natively, or in a headless run in the browser: the sandbox's stand-in portal answers the
    // command bridge on the run's own clock. The browser's page answers on real timers and draws its ads outside
    // the game, which a headless run's simulated frames cannot keep step with; there the run's log and store are
    // the native ones. A windowed run in the browser talks to the real page.
    using KestoSubmodules::KestoCommon::StoreImplementations::Stores::TargetStore;
    if (IsWebStore(TargetStore::StoreId()) && (!engine::WebPage::InBrowser() || setup.options.headless))
        p.sdks->InstallPortalPage(p.page);

    // No picture disk cache where there is no real disk (the browser keeps pictures in memory only).
    std::string pictureCache;
    if (engine::Threads::PICTURE_DISK_CACHE) {
        const std::filesystem::path cacheFolder =
            options.cacheDir.empty()
                ? engine::PictureDiskCache::DefaultFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME"))
                : std::filesystem::path(options.cacheDir);
        pictureCache = (cacheFolder / PICTURE_CACHE).string();
    }
    p.fullscreen.emplace(p.dataFolder);
    p.presentation.emplace(p.engine, engine::PresentationOptions{.headless = options.headless,
                                                                 .width = options.width,
                                                                 .height = options.height,
                                                                 .fullscreen = p.fullscreen->AtStart(options.fullscreen),
                                                                 .safeArea = options.safeArea.value_or(engine::Rect{}),
                                                                 .pictureCache = pictureCache});
    if (!p.presentation->Ok()) {
        if (options.headless) std::fprintf(stderr, "%s\n", p.presentation->Error().c_str());
        else std::fprintf(stderr, "cannot open a window (%s): run headless with --headless [--script FILE]\n",
                          p.presentation->Error().c_str());
        exitCode = 1;
        ended = true;
        return;
    }
    p.host.emplace(p.engine, *p.presentation);

    // The start scene sets up the monetization module and goes on to the menu (or to the scene of --with-ads). The
    // testers' network bench drives consent and the networks itself, so it starts at the menu, without the module.
    std::string firstScene = options.scene;
    if (firstScene.empty()) firstScene = options.adNetworks ? MENU_SCENE : START_SCENE;
    else if (!setup.settings.nextSceneOfRun.empty()) firstScene = START_SCENE;
    if (!p.engine.LoadSceneNow(firstScene)) {
        exitCode = 1;
        ended = true;
    }
    if (options.adNetworks && !ended) {
        p.bench.emplace(*setup.configProvider);
        p.host->bench = &*p.bench;
    }
    lastTicks = SDL_GetPerformanceCounter();
}

FrameLoop::~FrameLoop() {
    Finish();
    Parts& p = *parts;
    p.bench.reset();
    p.host.reset();
    p.presentation.reset();
    p.sdks.reset();
    // The engine and the services go with the parts; the store and the device only once nothing can reach them.
    engine::Prefs::Use(nullptr);
    engine::Platform::Use(nullptr);
    parts.reset();
}

bool FrameLoop::Started() const { return parts->host.has_value(); }
uint64_t FrameLoop::FramesRun() const { return framesRun; }
double FrameLoop::GameSeconds() const { return gameSeconds; }

bool FrameLoop::Step() {
    if (ended) return false;
    Parts& p = *parts;
    // In the browser a headless frame whose web answers are not yet in is not over: no next frame until they are.
    if (p.web.HoldsNextFrame()) return true;
    const Options& options = setup.options;
    const auto end = [&](int code) {
        if (code) exitCode = code;
        ended = true;
        return false;
    };
    if (options.frames >= 0 && frame >= options.frames) return end(0);
    if (!p.presentation->PumpEvents()) return end(0);
    if (setup.script) {
        const auto status = setup.script->Advance(*p.host);
        if (status == AutomationScript::Status::Failed) {
            std::fprintf(stderr, "%s\n", setup.script->Failure().c_str());
            return end(1);
        }
        if (status == AutomationScript::Status::Finished) return end(0);
    }
    double dt = HEADLESS_FRAME;
    if (!options.headless) {
        const uint64_t now = SDL_GetPerformanceCounter();
        dt = static_cast<double>(now - lastTicks) / static_cast<double>(SDL_GetPerformanceFrequency());
        lastTicks = now;
    }
    p.host->PollEditorAdKeys();
    p.fullscreen->Poll(p.presentation->Fullscreen(), [&](bool on) { p.presentation->SetFullscreen(on); });
    p.engine.Frame(dt);
    ++frame;
    if (!p.engine.LoadError().empty()) return end(1);
    if (p.engine.QuitRequested() || p.device.QuitRequested()) return end(0);
    if (!options.headless) p.presentation->Render();
    return true;
}

int FrameLoop::Finish() {
    ended = true;
    if (finished) return exitCode;
    finished = true;
    parts->engine.Shutdown();
    framesRun = parts->engine.GetClock().frameCount;
    gameSeconds = parts->engine.GetClock().realtime;
    return exitCode;
}
