#pragma once
// The automation `dump`: the scene, the current view, the visible tappable objects and the inventory bar.
#include "app/automation/ScriptHost.h"

#include <string>
#include <vector>

std::string DumpScene(engine::Engine& engine, ScriptHost& host);
// The current view: the root object the camera stands on (camera at view x + 0.5, view y), if any.
engine::SceneObject* CurrentView(engine::World& world);
// Names of the items in the bar, left to right, and the slot of the selected one (-1 when none).
std::vector<std::string> InventoryBarNames(engine::World& world);
int InventorySelectedSlot(engine::World& world);
// The bar's slot button k (0-based): the object of its k-th slot picture.
engine::SceneObject* InventorySlotButton(engine::World& world, int slot);
