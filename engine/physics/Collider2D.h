#pragma once
// 2D collider shapes: they take taps, touch other colliders through the physics world, and may be triggers.
#include "engine/scene/Component.h"

namespace engine {

class Collider2D : public Component {
public:
    bool isTrigger = false;   // reports enter/leave instead of colliding; default false
    Vector2 offset;           // local units, centre of the shape relative to the object; default (0, 0)

    // Is the world point inside the shape?
    virtual bool OverlapPoint(Vector2 world) const = 0;

    // An enabled collider on an active object is part of the physics world; leaving it ends its overlaps.
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroyed() override;
};

class BoxCollider2D : public Collider2D {
public:
    Vector2 size;             // local units; [0, 0]: the size of the object's sprite
    void OnCreated() override;
    bool OverlapPoint(Vector2 world) const override;
};

class CircleCollider2D : public Collider2D {
public:
    float radius = 0;         // local units; 0: half the larger side of the object's sprite
    void OnCreated() override;
    bool OverlapPoint(Vector2 world) const override;
};

}  // namespace engine
