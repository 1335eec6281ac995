/*
 * Entering and leaving the trigger both end in Mark, which records the state in the rack's stays
 * and colours the object that crossed the edge.
 */
#include "game/house/Slot.h"

#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/house/Keys.h"

void Slot::OnTriggerEnter2D(engine::Collider2D& other) { Mark(other, true); }
void Slot::OnTriggerExit2D(engine::Collider2D& other) { Mark(other, false); }

void Slot::Mark(engine::Collider2D& other, bool inside) {
    // The flag goes to the entry the rack's own index selects, whichever object crossed. An index
    // outside stays is skipped, and the colour still changes.
    if (keyScript && keyScript->i >= 0 && static_cast<size_t>(keyScript->i) < keyScript->stays.size())
        keyScript->stays[keyScript->i] = inside;
    if (auto* sprite = other.Object().GetComponent<engine::SpriteRenderer>())
        sprite->color = inside ? engine::Color::Green() : engine::Color::White();
}

HH_COMPONENT(Slot, engine::Field("keyScript", &Slot::keyScript));
