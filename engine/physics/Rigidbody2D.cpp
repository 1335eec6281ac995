/*
 * Ties a rigid body component to the current physics world: it joins when enabled and leaves when
 * disabled or destroyed, and does nothing while there is no world. Between steps it holds plain
 * state, which the world reads at its next step.
 */
#include "engine/physics/Rigidbody2D.h"

#include "engine/physics/Physics2D.h"
#include "engine/scene/ComponentRegistry.h"

#include <utility>

namespace engine {

void ReadValue(const YAML::Node& n, Rigidbody2D::BodyType& out, LoadContext& ctx) {
    using T = Rigidbody2D::BodyType;
    ReadNamed(n, out, ctx, "body type", {{"Dynamic", T::Dynamic}, {"Kinematic", T::Kinematic}, {"Static", T::Static}});
}

HH_COMPONENT(Rigidbody2D, Field("bodyType", &Rigidbody2D::bodyType), Field("isKinematic", &Rigidbody2D::isKinematic),
             Field("gravityScale", &Rigidbody2D::gravityScale), Field("mass", &Rigidbody2D::mass),
             Field("linearDrag", &Rigidbody2D::linearDrag), Field("fixedRotation", &Rigidbody2D::fixedRotation),
             Field("velocity", &Rigidbody2D::velocity));

void Rigidbody2D::AddForce(Vector2 force) { pendingForce = pendingForce + force; }

// Only Kinematic is rewritten on release, so a body declared Static becomes Static again, not
// Dynamic.
void Rigidbody2D::SetKinematic(bool kinematic) {
    isKinematic = kinematic;
    // Releasing must give a dynamic body even when the scene declared the type as kinematic.
    if (!kinematic && bodyType == BodyType::Kinematic) bodyType = BodyType::Dynamic;
}

Rigidbody2D::BodyType Rigidbody2D::Type() const { return isKinematic ? BodyType::Kinematic : bodyType; }

// Taking the sum also clears it, so a force acts in one step. The world takes it from static
// bodies too, so nothing piles up for a later change of type.
Vector2 Rigidbody2D::TakePendingForce() { return std::exchange(pendingForce, Vector2{}); }

void Rigidbody2D::OnCreated() {
    if (bodyType == BodyType::Kinematic) isKinematic = true;
}

void Rigidbody2D::OnEnable() {
    if (Physics2D* p = Physics2D::Current()) p->AddRigidbody(*this);
}
void Rigidbody2D::OnDisable() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveRigidbody(*this);
}
void Rigidbody2D::OnDestroyed() {
    if (Physics2D* p = Physics2D::Current()) p->RemoveRigidbody(*this);
}

}  // namespace engine
