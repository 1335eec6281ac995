// The ad priority download never blocks the frame loop: the menu's frames, paced at 60 a second, while the
// download from a slow (2 s) server is under way, against the same frames without a download. Reports the median
// and the longest frame of each case (counters median_us, longest_us). Also the start-up to the first menu frame
// with and without the whole module started by the start scene.
#include "appframe/config/BuildSettings.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/WebService.h"
#include "monetization/ads/RemotePriorityAndDisabling.h"
#include "sdk/SdkSuite.h"
#include "sdk/sandbox/SandboxConfig.h"
#include "tools/PriorityServerProcess.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using KestoSubmodules::KestoCommon::App::BuildSettings;
using KestoSubmodules::KestoCommon::General::Scripts::GlobalSequenceRunner;
using KestoSubmodules::KestoCommon::General::Scripts::RemotePriorityAndDisabling;

constexpr int FRAMES = 180;  // 3 s at 60 frames a second after the first: the whole 2 s download and some after

// The platform a game run has: a data folder, a preferences store, a device that is online.
struct Platform {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "hollowhouse-priority-bench";
    engine::PreferencesStore store{(std::filesystem::create_directories(dir), dir / "preferences.sqlite")};
    engine::Device device{engine::DataFolder(dir)};
    Platform() {
        engine::Log::SetQuiet(true);
        engine::Prefs::Use(&store);
        engine::Platform::Use(&device);
        device.Network().SetOverride(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    ~Platform() {
        engine::Platform::Use(nullptr);
        engine::Prefs::Use(nullptr);
        engine::Log::SetQuiet(false);
        std::error_code ec;
        std::filesystem::remove(dir / "RemotePriority.json", ec);
    }
};

void MenuFrames(benchmark::State& state, bool download) {
    Platform platform;
    hh::tools::PriorityServerProcess server("slow");
    if (download && server.Address().empty()) {
        state.SkipWithError("the priority server did not start");
        return;
    }
    for (auto _ : state) {
        engine::WebService web;  // outlives the engine, which tells it of the shutdown
        engine::Engine engine;
        engine.AddService(&web);
        if (!engine.LoadSceneNow("Menu")) {
            state.SkipWithError("the menu did not load");
            return;
        }
        auto* runner = engine.GetWorld().CreateObject("GlobalSequenceRunner")->AddComponent<GlobalSequenceRunner>();
        std::vector<IAdsImplementation*> all, used, removed;
        bool finished = false;
        RemotePriorityAndDisabling priority;
        if (download) {
            BuildSettings::OverrideConfigServer(server.Address());
            priority.Process(all, used, removed, *runner, {}, [&] { finished = true; });
        }
        engine.Frame(1.0 / 60);  // the scene's first frame (every component's Start) is not part of the comparison
        std::vector<double> frames;
        auto next = Clock::now();
        for (int i = 0; i < FRAMES; ++i) {
            const auto start = Clock::now();
            engine.Frame(1.0 / 60);
            frames.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        BuildSettings::OverrideConfigServer(std::nullopt);
        if (download && !finished) {
            state.SkipWithError("the download did not finish in time");
            return;
        }
        const auto longest = std::max_element(frames.begin(), frames.end());
        state.counters["longest_at_frame"] = static_cast<double>(longest - frames.begin());
        std::sort(frames.begin(), frames.end());
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["longest_us"] = frames.back();
        state.counters["p99_us"] = frames[frames.size() * 99 / 100];
    }
}

void BM_MenuFramesWithoutDownload(benchmark::State& state) { MenuFrames(state, false); }
void BM_MenuFramesDuringSlowDownload(benchmark::State& state) { MenuFrames(state, true); }
BENCHMARK(BM_MenuFramesWithoutDownload)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MenuFramesDuringSlowDownload)->Unit(benchmark::kMillisecond)->Iterations(1);

// From nothing to the first menu frame, in the process: the game's own start, then through the start scene that
// installs and starts the whole module (stand-in SDKs with the shipped sandbox). Only the start is timed.
void StartToFirstMenuFrame(benchmark::State& state, bool withModule) {
    Platform platform;
    for (auto _ : state) {
        const auto start = Clock::now();
        {
            engine::WebService web;
            engine::Engine engine;
            engine.AddService(&web);
            std::optional<sdk::SdkSuite> sdks;
            if (withModule) sdks.emplace(engine, sdk::SandboxConfig::Load(engine::Assets::PathOf("sandbox/default.yaml")),
                                         0, engine::DataFolder(platform.dir));
            if (!engine.LoadSceneNow(withModule ? "Start" : "Menu")) {
                state.SkipWithError("the first scene did not load");
                return;
            }
            engine.Frame(1.0 / 60);
            for (int i = 0; i < 10 && engine.SceneName() != "Menu"; ++i) engine.Frame(1.0 / 60);
            if (withModule) engine.Frame(1.0 / 60);  // the menu's first frame
            state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
}

void BM_StartToFirstMenuFrame(benchmark::State& state) { StartToFirstMenuFrame(state, false); }
void BM_StartToFirstMenuFrameWithModule(benchmark::State& state) { StartToFirstMenuFrame(state, true); }
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();
BENCHMARK(BM_StartToFirstMenuFrameWithModule)->Unit(benchmark::kMillisecond)->Iterations(30)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
