/*
 * Converts points, rotation and scale between an object's local space and world space by recursing
 * through the parents up to the root. Nothing is cached, so a change to an ancestor shows at the
 * next read. Going up, a point is scaled, rotated, then moved; going down, these steps are undone
 * in reverse order. The world setters solve for the local value and store only that.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

#include <numbers>

namespace engine {
namespace {
// Zero degrees returns v exactly, with no rounding from sine and cosine. Turning (1, 0, 5) by 90
// gives about (0, 1, 5).
Vector3 RotateZ(Vector3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = degrees * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

void Transform::SetLocalRotation(float degrees) { localRotation = WrapDegrees(degrees); }

Transform* Transform::Parent() const {
    SceneObject* p = owner.Parent();
    return p ? &p->transform : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    const Vector3 inParent = RotateZ(scaled, localRotation) + localPosition;
    const Transform* p = Parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = Parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    const Vector3 r = RotateZ(inParent - localPosition, -localRotation);
    // An axis scaled to 0 cannot be inverted, so it yields 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(r.x, localScale.x), div(r.y, localScale.y), div(r.z, localScale.z)};
}

// Roots return their local values untouched, so that positions compared exactly (the view rule) stay exact.
Vector3 Transform::Position() const {
    const Transform* p = Parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(Vector3 world) {
    const Transform* p = Parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

float Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? WrapDegrees(p->Rotation() + localRotation) : localRotation;
}

void Transform::SetRotation(float degrees) {
    const Transform* p = Parent();
    // With the parent at 350, asking for 10 gives -340, which is stored wrapped as 20.
    SetLocalRotation(p ? degrees - p->Rotation() : degrees);
}

Vector3 Transform::LossyScale() const {
    const Transform* p = Parent();
    if (!p) return localScale;
    const Vector3 ps = p->LossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

}  // namespace engine
