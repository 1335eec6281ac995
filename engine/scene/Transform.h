#pragma once
// Position, z rotation (degrees) and scale of a scene object relative to its parent.
#include "engine/core/Vector.h"

namespace engine {

class SceneObject;

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    Vector3 localPosition;                 // world units, relative to the parent
    Vector3 localScale = Vector3::One();   // factors

    // Z rotation relative to the parent, read back in [0, 360).
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees);
    void Rotate(float degrees) { SetLocalRotation(localRotation + degrees); }

    Vector3 Position() const;              // world position
    void SetPosition(Vector3 world);
    float Rotation() const;                // world z rotation in [0, 360)
    void SetRotation(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    SceneObject& Object() const { return owner; }
    Transform* Parent() const;

private:
    SceneObject& owner;
    float localRotation = 0;
};

}  // namespace engine
