/*
 * On each tap, stores 1 under the object's own name.
 */
#include "game/house/SavePickedObject.h"

#include "engine/platform/Prefs.h"
#include "engine/scene/ComponentRegistry.h"

void SavePickedObject::OnTap() { engine::Prefs::SetInt(Object().name, 1); }

HH_COMPONENT(SavePickedObject);
