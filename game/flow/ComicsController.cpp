/*
 * Reveals the comic panel by panel through one counter that indexes covers and texts alike. A step
 * only sets fade states; the fade components then change alpha in their own updates.
 */
#include "game/flow/ComicsController.h"

#include "engine/Engine.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/flow/BlackFieldsAlphaController.h"
#include "game/flow/GameLanguage.h"
#include "game/flow/Progress.h"
#include "game/flow/TextAlphaController.h"

HH_COMPONENT(ComicsController, engine::Field("blackFields", &ComicsController::blackFields),
             engine::Field("textParts", &ComicsController::textParts),
             engine::Field("loadingScreen", &ComicsController::loadingScreen),
             engine::Field("step", &ComicsController::step), engine::Method("MakeStep", &ComicsController::MakeStep));

void ComicsController::Start() {
    step = 0;
    GameLanguage::Switch(GameLanguage::FromStored(engine::Prefs::GetInt(Progress::LANGUAGE)));
}

void ComicsController::MakeStep() {
    // With 4 covers, steps 0 to 3 reveal panels and the fifth call loads the level. The step stays
    // at 4, so another call requests the load again.
    if (step >= static_cast<int>(blackFields.size())) {
        if (loadingScreen) loadingScreen->SetActive(true);
        engine::Engine::Current()->LoadScene("Level1");
        return;
    }
    // An empty slot or missing component is skipped, yet the step still counts.
    if (auto* cover = blackFields[step] ? blackFields[step]->GetComponent<BlackFieldsAlphaController>() : nullptr)
        cover->hidingState = AlphaFadeController::FADING_OUT;
    if (step < static_cast<int>(textParts.size()) && textParts[step])
        if (auto* text = textParts[step]->GetComponent<TextAlphaController>()) text->ShowObject();
    ++step;
}
