// Frame cost of a scene of 1,000 objects whose components all have frame hooks: ns per hook call.
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

namespace {

class Spinner : public engine::Component {
public:
    float angle = 0;
    void Update() override { angle += engine::Time::DeltaTime(); }
    void FixedUpdate() override { angle -= 0.001f; }
};

void BM_FrameOf1000Objects(benchmark::State& state) {
    engine::Engine engine;
    constexpr int OBJECTS = 1000;
    for (int i = 0; i < OBJECTS; ++i) {
        engine::SceneObject* o = engine.GetWorld().CreateObject("o" + std::to_string(i));
        o->AddComponent<Spinner>();
    }
    engine.Frame(1.0 / 60);
    int64_t hooks = 0;
    for (auto _ : state) {
        engine.Frame(0.02);  // exactly one fixed step: one Update and one FixedUpdate per object
        hooks += 2 * OBJECTS;
    }
    // Seconds per hook (printed with an SI prefix, e.g. "3.1n" is 3.1 ns).
    state.counters["per_hook"] =
        benchmark::Counter(static_cast<double>(hooks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
