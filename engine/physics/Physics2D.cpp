#include "engine/physics/Physics2D.h"

#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine {
namespace {
Physics2D* current = nullptr;
}

Physics2D::Physics2D() : previous(current) { current = this; }
Physics2D::~Physics2D() {
    if (current == this) current = previous;
}
Physics2D* Physics2D::Current() { return current; }

void Physics2D::AddCollider(Collider2D& c) {
    if (std::find(colliders.begin(), colliders.end(), &c) == colliders.end()) colliders.push_back(&c);
}

void Physics2D::RemoveCollider(Collider2D& c) {
    colliders.erase(std::remove(colliders.begin(), colliders.end(), &c), colliders.end());
}

void Physics2D::Step(float) {}

}  // namespace engine
