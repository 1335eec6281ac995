/*
 * Registers the black cover as a component, with the fade state and both fade triggers inherited
 * from its base.
 */
#include "game/flow/BlackFieldsAlphaController.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(BlackFieldsAlphaController, engine::Field("hidingState", &BlackFieldsAlphaController::hidingState),
             engine::Method("ShowObject", &BlackFieldsAlphaController::ShowObject),
             engine::Method("HideObject", &BlackFieldsAlphaController::HideObject));
