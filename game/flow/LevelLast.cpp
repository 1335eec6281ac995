/*
 * Starts the timed return to "Menu", then applies the stored language and clears the store. With
 * NotFirstLaunch wiped to 0, MainMenu::Start hides its "Continue" object until that entry is 1
 * again.
 */
#include "game/flow/LevelLast.h"

#include "engine/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/GameLanguage.h"
#include "game/flow/Progress.h"

HH_COMPONENT(LevelLast, engine::Field("secondFromNextScene", &LevelLast::secondFromNextScene));

void LevelLast::Start() {
    StartSequence(engine::After(secondFromNextScene, [] { engine::Engine::Current()->LoadScene("Menu"); }));
    // The language is read before the wipe takes it away.
    GameLanguage::Switch(GameLanguage::FromStored(engine::Prefs::GetInt(Progress::LANGUAGE)));
    Progress::WipeForEndOfGame();
}
