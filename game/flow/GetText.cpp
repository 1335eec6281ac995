/*
 * Registers GetText by name, with no fields or methods bound.
 */
#include "game/flow/GetText.h"

#include "engine/scene/ComponentRegistry.h"

HH_COMPONENT(GetText);
