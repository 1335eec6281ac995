// Scene files: any text either builds its objects or fails with a scene error; nothing else escapes, and a failed
// load leaves no object behind.
#include "fuzz/support/FuzzSupport.h"

#include "engine/Engine.h"
#include "engine/core/Assets.h"
#include "engine/scene/LoadContext.h"
#include "engine/scene/SceneLoader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::Prepare();
    engine::Engine engine;
    engine::World& world = engine.GetWorld();
    try {
        // The real assets folder, so that includes reach the game's own files.
        engine::SceneLoader::LoadText(world, fuzz::Text(data, size), "fuzz.yaml", engine::Assets::Root());
    } catch (const engine::SceneError&) {
        if (world.RootCount() != 0) std::abort();
    }
    world.ClearAll();
    return 0;
}
