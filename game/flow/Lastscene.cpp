/*
 * Turns a tap into a delayed load of "lastscene" behind an overlay. ShowLoadingScreen is
 * registered by name too, so the ending can start without a tap.
 */
#include "game/flow/Lastscene.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(Lastscene, engine::Field("loadingScreen", &Lastscene::loadingScreen),
             engine::Method("ShowLoadingScreen", &Lastscene::ShowLoadingScreen));

namespace {
constexpr double LOAD_DELAY_SECONDS = 0.5;  // game time the overlay shows before the scene changes
}

// A missing overlay does not stop the load.
void Lastscene::ShowLoadingScreen() {
    if (loadingScreen) loadingScreen->SetActive(true);
    StartSequence(engine::After(LOAD_DELAY_SECONDS, [] { engine::Engine::Current()->LoadScene("lastscene"); }));
}
