/*
 * Registers the class and exposes the field and two methods it inherits from AlphaFadeController.
 */
#include "game/flow/TextAlphaController.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(TextAlphaController, engine::Field("hidingState", &TextAlphaController::hidingState),
             engine::Method("ShowObject", &TextAlphaController::ShowObject),
             engine::Method("HideObject", &TextAlphaController::HideObject));
