#pragma once
// The five-slot inventory bar: items in arrival order, one of them possibly selected; rules consume the selected one.
#include "engine/render/Picture.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <vector>

class Item;

class Inventory : public engine::Component {
public:
    std::vector<Item*> invItem;                // items in the bar, in arrival order; starts empty
    std::vector<engine::Image*> slots;         // slot pictures, left to right; five expected, none by default
    int slotsCount = 0;                        // items in the bar as of the last fixed step
    Item* select = nullptr;                    // the selected item; none by default
    int lastSelectNumber = 0;                  // slot index of the last selection
    std::shared_ptr<engine::Picture> clear;    // picture of an empty slot; none by default
    engine::SceneObject* go = nullptr;         // a panel of the bar toggled by Un(), hidden on deselect

    // Puts a finished pick-up into the next free slot and parks its object; false (nothing changes) when every
    // slot is taken or the item is already in the bar.
    bool AddItem(Item* item);
    bool Holds(const Item* item) const;
    // Takes the selected item out of the bar; the others close the gap.
    void Remove();
    // Selects the item of a slot; the selected one's slot deselects it; an empty slot does nothing.
    void Select(int selectNumber);
    void Un();

    // The bar of the running scene (the object tagged "Inventory"), found even while the overlay is hidden.
    static Inventory* Find();

    // Slots the bar can fill: one item per slot picture.
    size_t Capacity() const { return slots.size(); }
    // Items on their way into this bar: taken, their pick-up still running.
    size_t Arriving() const;
    // Whether one more item may start its way in: the bar as of the last fixed step has a free slot, and the items
    // already in it and on their way leave one.
    bool HasRoomForAnother() const;

    void FixedUpdate() override;
    void Update() override;

private:
    // Frames run since the scene loaded, counted up to the one that brings back items of closed hiding places.
    int framesSinceLoad = 0;
    void Show(size_t slot, const std::shared_ptr<engine::Picture>& picture);
};
