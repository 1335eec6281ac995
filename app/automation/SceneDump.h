#pragma once
// The automation `dump`: the scene, the current view, the visible tappable objects and the inventory bar.
#include "app/automation/ScriptHost.h"

#include <string>
#include <vector>

std::string DumpScene(engine::Engine& engine, ScriptHost& host);
// The current view: the root object the camera stands on (camera at view x + 0.5, view y), if any.
engine::SceneObject* CurrentView(engine::World& world);
std::vector<std::string> InventoryBarNames(engine::World& world);
// The bar's slot button k: the k-th child named "Slot<k>" under the object tagged "Inventory".
engine::SceneObject* InventorySlotButton(engine::World& world, int slot);
