/*
 * Asks the engine for one scene load; the component's own field is used when no run settings exist
 * or they name no scene.
 */
#include "app/startup/LoadSceneOnStart.h"

#include "app/run/RunSettings.h"
#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(LoadSceneOnStart, engine::Field("scene", &LoadSceneOnStart::scene));

void LoadSceneOnStart::Start() {
    const RunSettings* run = RunSettings::Current();
    engine::Engine::Current()->LoadScene(run && !run->nextSceneOfRun.empty() ? run->nextSceneOfRun : scene);
}
