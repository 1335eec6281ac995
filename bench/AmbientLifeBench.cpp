// What a room's life costs a frame: the corridor's set (a failing bulb, a swinging cord, dust, a flame with its
// glow, and the room's sounds now and then) on the real loop, without drawing. Prints microseconds per frame;
// the frame budget is 16,667 us at 60 frames a second.
#include "engine/Engine.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneLoader.h"
#include "game/threats/AmbientSounds.h"
#include "game/threats/LightStutter.h"

#include <benchmark/benchmark.h>

namespace {

const char* ROOM = R"(objects:
  - name: MainCamera
    tag: MainCamera
    position: [0, 0, -10]
    components:
      - Camera: {orthographicSize: 2.5}
  - name: Corridor
    position: [-0.5, 0]
    components:
      - AmbientSounds: {sounds: [Corridor/AmbientCreak, Corridor/AmbientKnock], minSeconds: 0.2, maxSeconds: 0.5}
    children:
      - {name: AmbientCreak, components: [AudioSource: {}]}
      - {name: AmbientKnock, components: [AudioSource: {}]}
      - name: CeilingBulb
        components: [SwingBySin: {from: -7, to: 7, time: 0.28}]
        children:
          - name: BulbGlow
            components: [SpriteRenderer: {}, LightStutter: {minSeconds: 0.5, maxSeconds: 1}]
      - name: Dust
        components: [SpriteRenderer: {}, DriftBySin: {target: [0.5, 0.5, 0], sway: 0.15, time: 0.05}]
      - name: Flame
        components: [SpriteRenderer: {}, FlickerBySin: {}, PulseBySin: {start: [0.9, 0.9, 1], target: [1.1, 1.1, 1]}]
)";

void BM_FrameOfARoomsLife(benchmark::State& state) {
    engine::Screen::Set(1280, 720);
    engine::Engine engine;
    engine::SceneLoader::LoadText(engine.GetWorld(), ROOM, "bench.yaml");
    engine.Frame(1.0 / 60);
    auto* sounds = engine.GetWorld().FindByPath("Corridor")->GetComponent<AmbientSounds>();
    auto* light = engine.GetWorld().FindByPath("Corridor/CeilingBulb/BulbGlow")->GetComponent<LightStutter>();
    if (!sounds || !light) {
        state.SkipWithError("the room's life did not load");
        return;
    }
    // The gaps are short, so sounds and stutters come many times during the measurement.
    for (auto _ : state) engine.Frame(1.0 / 60);
}
BENCHMARK(BM_FrameOfARoomsLife)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
