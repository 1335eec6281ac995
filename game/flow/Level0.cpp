/*
 * Starts one timer on Start; its length comes from the scene's secondFromNextScene, and its end
 * loads "Level1".
 */
#include "game/flow/Level0.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(Level0, engine::Field("secondFromNextScene", &Level0::secondFromNextScene));

void Level0::Start() {
    StartSequence(engine::After(secondFromNextScene, [] { engine::Engine::Current()->LoadScene("Level1"); }));
}
