// Cost of the preferences store's in-memory path: what a component pays for one write or read in a frame.
#include "engine/platform/PreferencesStore.h"

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

// A store in its own temporary folder, filled like a game in progress.
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (std::filesystem::temp_directory_path() / "hh-bench-XXXXXX").string();
        folder = mkdtemp(pattern.data()) ? pattern : std::filesystem::temp_directory_path().string();
        store.emplace(std::filesystem::path(folder) / "prefs.db");
        for (int i = 0; i < 200; ++i) store->SetInt("Item" + std::to_string(i), i % 3);
        store->Flush();
    }
    ~BenchStore() {
        store.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    engine::PreferencesStore& operator*() { return *store; }

private:
    std::string folder;
    std::optional<engine::PreferencesStore> store;
};

void BM_SetInt(benchmark::State& state) {
    BenchStore store;
    int value = 0;
    for (auto _ : state) (*store).SetInt("TahoPartsNumber", ++value);  // a new value every time: never skipped
}
BENCHMARK(BM_SetInt);

void BM_GetInt(benchmark::State& state) {
    BenchStore store;
    (*store).SetInt("TahoPartsNumber", 2);
    for (auto _ : state) benchmark::DoNotOptimize((*store).GetInt("TahoPartsNumber"));
}
BENCHMARK(BM_GetInt);

void BM_SetFloatThenTick(benchmark::State& state) {
    // The house frame's per-frame camera write with the frame's tick; commits land once per simulated second.
    BenchStore store;
    float x = 0;
    for (auto _ : state) {
        (*store).SetFloat("SavedCameraPositionX", x += 1.0f);
        (*store).Tick(1.0 / 60.0);
    }
}
BENCHMARK(BM_SetFloatThenTick);

}  // namespace

BENCHMARK_MAIN();
