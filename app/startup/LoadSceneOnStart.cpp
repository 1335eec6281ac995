/*
 * Start loads the static override when it is non-empty, else `scene`; the override is not cleared
 * afterwards.
 */
#include "app/startup/LoadSceneOnStart.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(LoadSceneOnStart, engine::Field("scene", &LoadSceneOnStart::scene));

void LoadSceneOnStart::Start() { engine::Engine::Current()->LoadScene(nextSceneOfRun.empty() ? scene : nextSceneOfRun); }
