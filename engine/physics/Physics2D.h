#pragma once
// The 2D physics world of the loop on Box2D: colliders become fixtures, rigid bodies move their objects, and
// trigger overlaps that begin or end in a step are reported to the components of both objects after it.
#include "engine/core/Vector.h"

#include <memory>
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    static constexpr Vector2 DEFAULT_GRAVITY{0, -9.81f};  // world units/s², when settings/physics gives none

    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static Physics2D* Current();

    Vector2 Gravity() const;
    void SetGravity(Vector2 gravity);

    // Colliders and rigid bodies join while enabled on active objects; a collider that leaves ends its overlaps
    // at once (leave hooks on both objects).
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void AddRigidbody(Rigidbody2D& r);
    void RemoveRigidbody(Rigidbody2D& r);
    // In the order they joined (later ones win ties when picking taps).
    const std::vector<Collider2D*>& Colliders() const { return colliders; }

    // One fixed step: static bodies follow their transforms, bodies move, rigid bodies write their poses back,
    // then leave and enter hooks run for trigger overlaps that ended or began.
    void Step(float seconds);

    // Is this pair reported as overlapping (at least one is a trigger)?
    bool AreOverlapping(const Collider2D& a, const Collider2D& b) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    std::vector<Collider2D*> colliders;
    Physics2D* previous = nullptr;
};

}  // namespace engine
