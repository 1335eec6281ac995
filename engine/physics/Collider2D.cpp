/*
 * Registers colliders with the current Physics2D while they are enabled and tests world points
 * against their shapes. Sizes left at zero are taken from a SpriteRenderer on creation. The tests
 * work in the transform's local space, where offset, size and radius are given.
 */
#include "engine/physics/Collider2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/ComponentRegistry.h"

#include <algorithm>

namespace engine {

HH_COMPONENT(BoxCollider2D, Field("isTrigger", &BoxCollider2D::isTrigger), Field("offset", &BoxCollider2D::offset),
             Field("size", &BoxCollider2D::size));
HH_COMPONENT(CircleCollider2D, Field("isTrigger", &CircleCollider2D::isTrigger),
             Field("offset", &CircleCollider2D::offset), Field("radius", &CircleCollider2D::radius));

void Collider2D::OnEnable() {
    // With no current Physics2D the call does nothing, so one must be current before colliders are
    // enabled.
    if (Physics2D* p = Physics2D::Current()) p->AddCollider(*this);
}
void Collider2D::OnDisable() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveCollider(*this);
}
void Collider2D::OnDestroyed() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveCollider(*this);
}

void BoxCollider2D::OnCreated() {
    // Both sides must be zero; a box with only one zero side keeps its size.
    if (size.x == 0 && size.y == 0)
        if (auto* s = GetComponent<SpriteRenderer>()) size = s->Size();
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    // Edges count as inside: offset 1 and size 2 accept local x from 0 to 2.
    return std::abs(local.x - offset.x) <= size.x / 2 && std::abs(local.y - offset.y) <= size.y / 2;
}

void CircleCollider2D::OnCreated() {
    // Half the longer side, so a 4 by 2 sprite gets radius 2.
    if (radius == 0)
        if (auto* s = GetComponent<SpriteRenderer>()) radius = std::max(s->Size().x, s->Size().y) / 2;
}

bool CircleCollider2D::OverlapPoint(Vector2 world) const {
    const Vector3 local = GetTransform().InverseTransformPoint({world.x, world.y, GetTransform().Position().z});
    const float dx = local.x - offset.x, dy = local.y - offset.y;
    return dx * dx + dy * dy <= radius * radius;
}

}  // namespace engine
