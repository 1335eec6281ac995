// What the ads module costs every frame: the menu's frame (the engine's whole logic step and the frame's drawing,
// headless at 1280x720 with the software renderer, the banner included) with the
// module started as the start scene starts it (stand-in networks with the shipped sandbox, the consent agreed) and
// all four formats the game uses running (a banner up, an interstitial, a rewarded ad and an app-open ad loaded and
// waiting), against the same menu frame without the module. Frames are paced at 60 a second, as the SDK workers
// run on real time; cases alternate over a few rounds, each in a process of its own, so that the machine's load
// falls on both alike.
//
//   AdsFrameBench [--frames N (900)] [--rounds N (3)]
// Prints the median frame of each case and their difference, the module's cost in microseconds per frame.
#include "appframe/config/BuildSettings.h"
#include "engine/Engine.h"
#include "engine/backend/Presentation.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Device.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesService.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebService.h"
#include "engine/ui/Button.h"
#include "monetization/ads/AdsService.h"
#include "monetization/crosspromo/links/CrossHeadController.h"
#include "sdk/SdkSuite.h"
#include "sdk/sandbox/SandboxConfig.h"

#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using KestoSubmodules::KestoCommon::AdsService::AdsService;
using Kesto_common::AdsService::AdsType;
constexpr double FRAME = 1.0 / 60;
constexpr int MAX_WARM_UP_FRAMES = 60 * 30;  // the module's start: consent, networks' start, first loads

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The device a run has: a data folder of its own, its preferences store, online; in use from before the engine.
struct Device {
    std::filesystem::path dir;
    engine::PreferencesStore store;
    engine::Device device;
    explicit Device(const std::string& name)
        : dir(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))),
          store((std::filesystem::remove_all(dir), std::filesystem::create_directories(dir), dir / "preferences.sqlite")),
          device(engine::DataFolder(dir)) {
        engine::Prefs::Use(&store);
        engine::Platform::Use(&device);
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~Device() {
        engine::Platform::Use(nullptr);
        engine::Prefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

// One run of the program up to the menu: with the module (through the start scene) or without it (the menu
// loaded straight away).
class Stage {
public:
    explicit Stage(bool withModule)
        : ground(withModule ? "hollowhouse-ads-frame-bench-module" : "hollowhouse-ads-frame-bench-bare"),
          prefsService(ground.store) {
        engine.AddService(&prefsService);
        engine.AddService(&web);
        if (withModule)
            sdks.emplace(engine, sdk::SandboxConfig::Load(engine::Assets::PathOf("sandbox/default.yaml")), 1,
                         engine::DataFolder(ground.dir));
        present = std::make_unique<engine::Presentation>(
            engine, engine::PresentationOptions{.headless = true, .width = 1280, .height = 720,
                                                .pictureCache = (ground.dir / "cache").string()});
        loaded = present->Ok() && engine.LoadSceneNow(withModule ? "Start" : "Menu");
        next = Clock::now();
    }
    ~Stage() {
        engine.Shutdown();
        present.reset();
        sdks.reset();
    }

    // One paced frame; its logic's and drawing's duration in microseconds.
    double Frame() {
        if (auto* agree = engine.GetWorld().Find("ConsentAgree"))
            if (auto* button = agree->GetComponent<engine::Button>()) button->Click();
        const auto start = Clock::now();
        engine.Frame(FRAME);
        present->Render();
        const double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        next += std::chrono::microseconds(16667);
        std::this_thread::sleep_until(next);
        return us;
    }

    // With the module: frames until the menu shows a banner and every full-screen format the game uses has a
    // network's ad loaded. Without: a second of frames at the menu. False when that never came.
    bool WarmUp() {
        if (!loaded) return false;
        if (!sdks) {
            for (int i = 0; i < 60; ++i) Frame();
            return engine.SceneName() == "Menu";
        }
        for (int i = 0; i < MAX_WARM_UP_FRAMES; ++i) {
            Frame();
            if (engine.SceneName() != "Menu") continue;
            auto* service = engine.GetWorld().FindComponent<AdsService>(true);
            if (service && service->IsBannerShowed() && service->IsReadyForShow_RealAd(AdsType::Interstitial) &&
                service->IsReadyForShow_RealAd(AdsType::Reward) && service->IsReadyForShow_RealAd(AdsType::AppOpen)) {
                for (int k = 0; k < 60; ++k) Frame();
                return true;
            }
        }
        auto* service = engine.GetWorld().FindComponent<AdsService>(true);
        std::fprintf(stderr, "after %d frames: scene %s, ads service %s, banner %s, ready: interstitial %d, reward %d, "
                     "app-open %d\n", MAX_WARM_UP_FRAMES, engine.SceneName().c_str(), service ? "found" : "missing",
                     service && service->IsBannerShowed() ? "up" : "down",
                     service && service->IsReadyForShow_RealAd(AdsType::Interstitial),
                     service && service->IsReadyForShow_RealAd(AdsType::Reward),
                     service && service->IsReadyForShow_RealAd(AdsType::AppOpen));
        return false;
    }

private:
    Device ground;
    engine::PreferencesService prefsService;
    engine::WebService web;  // outlives the engine, which tells it of the shutdown
    engine::Engine engine;
    std::unique_ptr<engine::Presentation> present;  // goes before the engine
    std::optional<sdk::SdkSuite> sdks;
    bool loaded = false;
    Clock::time_point next;
};

// One stage in a process of its own, as the program always runs (the network SDKs start once per process): its
// frame times, or none when the menu never came up as it should.
std::vector<double> StageFrames(bool module, int frames) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        int status = 1;
        {
            Stage stage(module);
            if (stage.WarmUp()) {
                std::vector<double> times;
                for (int i = 0; i < frames; ++i) times.push_back(stage.Frame());
                const auto bytes = static_cast<ssize_t>(times.size() * sizeof(double));
                status = write(fds[1], times.data(), static_cast<size_t>(bytes)) == bytes ? 0 : 1;
            } else {
                std::fprintf(stderr, "ads frame bench: the menu %snever came up\n",
                             module ? "with a banner and every format loaded " : "");
            }
        }
        close(fds[1]);
        _exit(status);
    }
    close(fds[1]);
    std::vector<double> times;
    double t = 0;
    while (read(fds[0], &t, sizeof t) == static_cast<ssize_t>(sizeof t)) times.push_back(t);
    close(fds[0]);
    int wstatus = 0;
    waitpid(child, &wstatus, 0);
    if (!WIFEXITED(wstatus) || WEXITSTATUS(wstatus) != 0) return {};
    return times;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 900, rounds = 3;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--frames")) frames = std::max(1, std::atoi(argv[i + 1]));
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::max(1, std::atoi(argv[i + 1]));
    }
    SDL_setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetQuiet(true);
    // Nothing leaves the machine: the priority document's server refuses at once (a loopback port nothing listens
    // on), and the menu's list of games is the shipped copy.
    KestoSubmodules::KestoCommon::App::BuildSettings::OverrideConfigServer("http://127.0.0.1:1");
    KestoCrossLinks::CrossHeadController::OverrideListUrl(KestoCrossLinks::CrossHeadController::ShippedListAddress());

    std::vector<double> without, with;
    for (int round = 0; round < rounds; ++round) {
        for (const bool module : {false, true}) {
            auto times = StageFrames(module, frames / rounds);
            if (times.empty()) return 1;
            auto& all = module ? with : without;
            all.insert(all.end(), times.begin(), times.end());
        }
    }
    const double m0 = Median(without), m1 = Median(with);
    std::printf("menu frame (logic and drawing) without the module median %.1f us\n", m0);
    std::printf("menu frame (logic and drawing) with the module    median %.1f us (banner up and drawn; interstitial, "
                "reward, app-open loaded)\n", m1);
    std::printf("ads module per frame %.1f us\n", m1 - m0);
    return 0;
}
