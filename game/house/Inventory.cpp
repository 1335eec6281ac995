/*
 * Keeps the taken items in order and paints each one's picture into the slot of the same index.
 * Items enter through AddItem, when their pick-up animation ends or in the single pass Update
 * makes over the scene, and Remove takes out the one Select marked. Admission of a new pick-up
 * weighs held items against those still animating.
 */
#include "game/house/Inventory.h"

#include "engine/audio/AudioSource.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "game/house/Item.h"

#include <algorithm>

HH_COMPONENT(Inventory, engine::Field("slots", &Inventory::slots), engine::Field("clear", &Inventory::clear),
             engine::Field("go", &Inventory::go), engine::Method("Select", &Inventory::Select),
             engine::Method("Un", &Inventory::Un));

Inventory* Inventory::Find() {
    engine::World* world = engine::World::Current();
    engine::SceneObject* bar = world ? world->FindWithTag("Inventory", true) : nullptr;
    return bar ? bar->GetComponent<Inventory>() : nullptr;
}

void Inventory::Show(size_t slot, const std::shared_ptr<engine::Picture>& picture) {
    if (slot < slots.size() && slots[slot]) slots[slot]->sprite = picture;
}

bool Inventory::AddItem(Item* item) {
    if (!item || invItem.size() >= Capacity()) return false;
    if (std::find(invItem.begin(), invItem.end(), item) != invItem.end()) return false;
    invItem.push_back(item);
    Show(invItem.size() - 1, item->icon);
    item->GetTransform().SetPosition(Item::PARKED);
    return true;
}

void Inventory::Remove() {
    if (select) invItem.erase(std::remove(invItem.begin(), invItem.end(), select), invItem.end());
    select = nullptr;
    // All slots are repainted because later items move down: with four items, removing the one in
    // slot 1 fills slots 0 to 2 and leaves slot 3 empty.
    for (size_t i = 0; i < slots.size(); ++i) Show(i, i < invItem.size() ? invItem[i]->icon : clear);
}

void Inventory::Select(int selectNumber) {
    if (selectNumber < 0 || static_cast<size_t>(selectNumber) >= invItem.size()) {
        // An empty slot keeps the selection; its tap is heard as a soft touch (the source on the bar's object).
        if (auto* touch = GetComponent<engine::AudioSource>()) touch->Play();
        return;
    }
    const size_t n = static_cast<size_t>(selectNumber);
    if (select) {
        if (invItem[n] == select) {
            Show(n, select->icon);
            if (go) go->SetActive(false);
            select = nullptr;
            return;
        }
        // With slot 1 selected, a tap on slot 3 first restores slot 1's plain icon. The stored
        // index still fits, since Remove drops the selection when it shifts items.
        Show(static_cast<size_t>(lastSelectNumber), select->icon);
    }
    select = invItem[n];
    Show(n, select->iconSelected);
    lastSelectNumber = selectNumber;
}

void Inventory::Un() {
    if (go) go->SetActive(!go->ActiveSelf());
}

// An item clears its pickup flag before it calls AddItem, so it is not counted both here and in
// the bar.
size_t Inventory::Arriving() const {
    engine::World* world = engine::World::Current();
    if (!world) return 0;
    size_t n = 0;
    for (size_t r = 0; r < world->RootCount(); ++r)
        for (const Item* item : world->Root(r)->GetComponentsInChildren<Item>(false))
            if (item->pickup && item->inv == this && item->EntersBar()) ++n;
    return n;
}

bool Inventory::HasRoomForAnother() const {
    // With five slots, three items held and two arriving, 3 + 2 is not below 5, so another is
    // refused. After a removal from a full bar, slotsCount still reads 5 until the next fixed
    // step.
    return slotsCount <= 4 && invItem.size() + Arriving() < Capacity();
}

bool Inventory::Holds(const Item* item) const {
    return std::find(invItem.begin(), invItem.end(), item) != invItem.end();
}

void Inventory::Update() {
    // The first frame opens what the store says is open (a drawer, the vent) and its items restore themselves
    // in the next; a taken item still hidden after that lies in a place that closed again, and comes back here.
    if (framesSinceLoad >= 2 || ++framesSinceLoad < 2) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    for (size_t r = 0; r < world->RootCount(); ++r)
        for (Item* item : world->Root(r)->GetComponentsInChildren<Item>(true)) item->ReturnFromClosedPlace(*this);
}

void Inventory::FixedUpdate() { slotsCount = static_cast<int>(invItem.size()); }
