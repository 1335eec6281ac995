/*
 * Hands the code GameLanguage derives from the device to its Switch, on Start or on request.
 */
#include "game/flow/LanguageController.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/flow/GameLanguage.h"

HH_COMPONENT(LanguageController, engine::Method("ChangeLang", &LanguageController::ChangeLang));

void LanguageController::ChangeLang() { GameLanguage::Switch(GameLanguage::FromDevice()); }
