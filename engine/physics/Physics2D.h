#pragma once
// The 2D physics world of the loop: colliders and rigid bodies on Box2D, trigger enter/leave delivery.
#include <vector>

namespace engine {

class Collider2D;
class Rigidbody2D;

class Physics2D {
public:
    Physics2D();
    ~Physics2D();
    Physics2D(const Physics2D&) = delete;
    Physics2D& operator=(const Physics2D&) = delete;

    static Physics2D* Current();

    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    const std::vector<Collider2D*>& Colliders() const { return colliders; }

    // One fixed step: moves bodies, then calls trigger enter/leave hooks on both objects.
    void Step(float seconds);

private:
    std::vector<Collider2D*> colliders;
    Physics2D* previous = nullptr;
};

}  // namespace engine
