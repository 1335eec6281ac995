/*
 * Reads the inventory bar for scripts: the item names, the selected index and the slot objects,
 * each looked up afresh through Bar.
 */
#include "app/automation/SceneDump.h"
#include "game/house/Inventory.h"
#include "game/house/Item.h"

namespace {
// A tagged object decides the result even if it has no Inventory; the search by component runs
// only when no object has the tag.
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

int InventorySelectedSlot(engine::World& world) {
    Inventory* inv = Bar(world);
    if (!inv || !inv->select) return -1;
    // Compares pointers, not names, so items that share a name stay distinct. The index matches
    // InventoryBarNames.
    for (size_t k = 0; k < inv->invItem.size(); ++k)
        if (inv->invItem[k] == inv->select) return static_cast<int>(k);
    return -1;
}

engine::SceneObject* InventorySlotButton(engine::World& world, int slot) {
    Inventory* inv = Bar(world);
    // The negative check must precede the cast to size_t.
    if (!inv || slot < 0 || static_cast<size_t>(slot) >= inv->slots.size() || !inv->slots[static_cast<size_t>(slot)])
        return nullptr;
    return &inv->slots[static_cast<size_t>(slot)]->Object();
}
