#include "app/automation/SceneDump.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"

namespace {
Inventory* Bar(engine::World& world) {
    engine::SceneObject* o = world.FindWithTag("Inventory", true);
    return o ? o->GetComponent<Inventory>() : world.FindComponent<Inventory>(true);
}
}  // namespace

std::vector<std::string> InventoryBarNames(engine::World& world) {
    std::vector<std::string> names;
    if (Inventory* inv = Bar(world))
        for (const Item* item : inv->invItem) names.push_back(item->Object().name);
    return names;
}

std::string InventorySelected(engine::World& world) {
    Inventory* inv = Bar(world);
    return inv && inv->select ? inv->select->Object().name : std::string();
}

engine::SceneObject* InventorySlotButton(engine::World& world, int slot) {
    Inventory* inv = Bar(world);
    if (!inv || slot < 0 || static_cast<size_t>(slot) >= inv->slots.size() || !inv->slots[static_cast<size_t>(slot)])
        return nullptr;
    return &inv->slots[static_cast<size_t>(slot)]->Object();
}
