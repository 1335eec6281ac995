// What answering a tap costs the frame it lands in: the house's frame (the engine's whole logic step, no drawing)
// in the cellar with no tap, with a tap on nothing (the soft sound and the ring), with a tap on the wine rack (its
// line), and in the kitchen with a tap on an item the full bar refuses (the count of the items on their way in).
// The frame budget is 16.7 ms; the answers should cost a few microseconds of it.
//
//   TapAnswerBench [benchmark flags]
#include "engine/Engine.h"
#include "engine/platform/PreferencesStore.h"
#include "engine/platform/Prefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

namespace {

enum class TapOn { None, Nothing, Rack, RefusedItem };

// The house loaded on a store of its own, the camera on one view.
class House {
public:
    House(float viewX, bool fullBar)
        : dir(std::filesystem::temp_directory_path() / ("hollowhouse-tap-bench-" + std::to_string(getpid()))),
          store((std::filesystem::remove_all(dir), std::filesystem::create_directories(dir), dir / "preferences.sqlite")) {
        engine::Prefs::Use(&store);
        engine::Screen::Set(1920, 1080);
        engine::Prefs::SetFloat("SavedCameraPositionX", viewX);
        engine::Prefs::SetFloat("SavedCameraPositionY", 0);
        if (fullBar)
            for (const char* taken : {"Vaza1", "Key2", "Lom", "Otw", "Knife"}) engine::Prefs::SetInt(taken, 1);
        loaded = engine.LoadSceneNow("Level1");
        for (int i = 0; i < 120; ++i) engine.Frame(1.0 / 60);
    }
    ~House() {
        engine.Shutdown();
        engine::Prefs::Use(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    engine::Vector2 ScreenOf(const std::string& path) {
        engine::SceneObject* o = engine.GetWorld().FindByPath(path);
        return engine::Camera::Main()->WorldToScreenPoint(o ? o->transform.Position() : engine::Vector3{});
    }

    std::filesystem::path dir;
    engine::PreferencesStore store;
    engine::Engine engine;
    bool loaded = false;
};

void BM_HouseFrame(benchmark::State& state) {
    const auto on = static_cast<TapOn>(state.range(0));
    House house(on == TapOn::RefusedItem ? 39.5f : 139.5f, on == TapOn::RefusedItem);
    if (!house.loaded) {
        state.SkipWithError("Level1 did not load");
        return;
    }
    const engine::Vector2 target = on == TapOn::Rack          ? house.ScreenOf("Cellar/WineRack")
                                   : on == TapOn::RefusedItem ? house.ScreenOf("Kitchen/Vaza")
                                                              : engine::Vector2{300, 120};
    for (auto _ : state) {
        if (on != TapOn::None) house.engine.GetInput().Tap(target);
        house.engine.Frame(1.0 / 60);
    }
}
BENCHMARK(BM_HouseFrame)
    ->ArgName("tap")
    ->Arg(static_cast<int>(TapOn::None))
    ->Arg(static_cast<int>(TapOn::Nothing))
    ->Arg(static_cast<int>(TapOn::Rack))
    ->Arg(static_cast<int>(TapOn::RefusedItem))
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
