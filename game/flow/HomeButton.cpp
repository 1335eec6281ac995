/*
 * Puts up the loading overlay, then loads "Menu" from a delayed step. LoadMenuScene is also
 * registered by name, so it can be bound directly, which skips both overlay and delay.
 */
#include "game/flow/HomeButton.h"

#include "engine/Engine.h"
#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(HomeButton, engine::Field("loadingScreen", &HomeButton::loadingScreen),
             engine::Method("BackToMenu", &HomeButton::BackToMenu),
             engine::Method("LoadMenuScene", &HomeButton::LoadMenuScene));

namespace {
constexpr double LOAD_DELAY_SECONDS = 0.5;  // game time the overlay shows before the scene changes
}

// A null loadingScreen only drops the overlay; the menu still loads.
void HomeButton::BackToMenu() {
    if (loadingScreen) loadingScreen->SetActive(true);
    StartSequence(engine::After(LOAD_DELAY_SECONDS, [this] { LoadMenuScene(); }));
}

void HomeButton::LoadMenuScene() { engine::Engine::Current()->LoadScene("Menu"); }
