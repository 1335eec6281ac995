#pragma once
// A rigid body: the physics world moves its object (gravity, forces, velocity) and writes the pose back after
// every step. Objects with colliders but no rigid body are static and follow their transforms.
#include "engine/scene/Component.h"

namespace engine {

class Rigidbody2D : public Component {
public:
    enum class BodyType { Dynamic, Kinematic, Static };

    BodyType bodyType = BodyType::Dynamic;  // Dynamic, Kinematic or Static; default Dynamic
    bool isKinematic = false;     // moved only by its velocity, deaf to gravity and forces; default false
    float gravityScale = 1;       // factor of the world's gravity; default 1
    float mass = 1;               // kilograms; default 1
    float linearDrag = 0;         // damping of the linear velocity, 1/s; default 0
    bool fixedRotation = false;   // never turns; default false
    Vector2 velocity;             // world units per second; read back after every step, a write takes effect at the next

    // A force in newtons applied through the whole next step (not an impulse); forces add up until then.
    void AddForce(Vector2 force);
    // Holds the body in place (kinematic) or hands it back to gravity and forces (dynamic).
    void SetKinematic(bool kinematic);
    bool IsKinematic() const { return Type() == BodyType::Kinematic; }
    // The type the world simulates: `isKinematic` wins over `bodyType`.
    BodyType Type() const;

    Vector2 PendingForce() const { return pendingForce; }
    Vector2 TakePendingForce();

    void OnCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;

private:
    Vector2 pendingForce;
};

}  // namespace engine
