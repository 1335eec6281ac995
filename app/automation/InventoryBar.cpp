#include "app/automation/SceneDump.h"

std::vector<std::string> InventoryBarNames(engine::World&) { return {}; }
