/*
 * Maintains the object tree: each parent owns its children through unique_ptr and the world holds
 * the roots, so moving an object means handing that pointer over. Whether an object is active in
 * the hierarchy is stored, not computed on demand, and is refreshed down the subtree when its own
 * flag or its parent changes. The world is told afterwards, and only if the result for the changed
 * object differs.
 */
#include "engine/scene/SceneObject.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace engine {

SceneObject::SceneObject(World& w, std::string n) : name(std::move(n)), world(w) {}
SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) return;
    // Kept for comparison after the refresh. Switching on a child of an inactive parent changes
    // its own flag but not the result, so the world is not told.
    const bool was = activeInHierarchy;
    activeSelf = active;
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
    if (was != activeInHierarchy) world.OnActiveChanged(*this, was);
}

void SceneObject::SetSiblingIndex(size_t index) {
    if (!parent) return;  // roots keep the order they were made in
    auto& list = parent->children;
    const auto at = std::find_if(list.begin(), list.end(), [this](const auto& c) { return c.get() == this; });
    if (at == list.end()) return;
    // The pointer is moved out before the erase, which would otherwise delete this object.
    std::unique_ptr<SceneObject> self = std::move(*at);
    list.erase(at);
    // The index counts places after the removal and is capped at the end: in [A, B, C], moving A
    // to 1 gives [B, A, C].
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(index, list.size())), std::move(self));
}

// A root gives 0 wherever it stands among the roots.
size_t SceneObject::GetSiblingIndex() const {
    if (!parent) return 0;
    const auto& list = parent->children;
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return i;
    return 0;
}

// The caller passes the parent's result, which must be up to date.
void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    activeInHierarchy = parentActive && activeSelf;
    for (auto& ch : children) ch->RefreshActiveInHierarchy(activeInHierarchy);
}

void SceneObject::SetParent(SceneObject* newParent) {
    if (newParent == parent || newParent == this) return;
    // Without this walk an object could end up owning its own ancestor, cut off from the world.
    for (SceneObject* p = newParent; p; p = p->parent)
        if (p == this) return;  // never under its own descendant
    // Read under the old parent and written back under the new one, so the object stays in place.
    // With no rotation or scaling, one at world x 7 moved under a parent at 10 gets local x -3.
    const Vector3 worldPos = transform.Position();
    const float worldRot = transform.Rotation();
    std::unique_ptr<SceneObject> self;
    if (parent) {
        for (auto it = parent->children.begin(); it != parent->children.end(); ++it) {
            if (it->get() == this) {
                self = std::move(*it);
                parent->children.erase(it);
                break;
            }
        }
    } else {
        self = world.DetachRoot(*this);
    }
    if (!self) return;
    const bool was = activeInHierarchy;
    parent = newParent;
    if (newParent) {
        newParent->children.push_back(std::move(self));
    } else {
        world.AdoptRoot(std::move(self));
    }
    transform.SetPosition(worldPos);
    transform.SetRotation(worldRot);
    RefreshActiveInHierarchy(parent ? parent->activeInHierarchy : true);
    if (was != activeInHierarchy) world.OnActiveChanged(*this, was);
}

// Goes down one name at a time, taking the first child of that name not marked destroyed. An empty
// path gives null, not the object itself.
SceneObject* SceneObject::FindChild(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view seg = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& ch : at->children)
            if (ch->name == seg && !ch->destroyed) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    // k counts the earlier siblings of the same name: the first "Door" stays plain and the third
    // is "Door#2". Reordering siblings can therefore change a path.
    auto segment = [](const SceneObject& o) {
        // Siblings of the same name are told apart by "#k", as paths in scripts and scene files are.
        int k = 0;
        if (o.parent) {
            for (const auto& s : o.parent->children) {
                if (s.get() == &o) break;
                if (s->name == o.name) ++k;
            }
        } else {
            for (size_t i = 0; i < o.world.RootCount(); ++i) {
                const SceneObject* s = o.world.Root(i);
                if (s == &o) break;
                if (s->name == o.name) ++k;
            }
        }
        return k == 0 ? o.name : o.name + "#" + std::to_string(k);
    };
    std::string p = segment(*this);
    for (const SceneObject* o = parent; o; o = o->parent) p = segment(*o) + "/" + p;
    return p;
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    // The owner is set before the world is told, so the world sees a component that already
    // belongs to an object.
    raw->owner = this;
    components.push_back(std::move(component));
    world.OnComponentAdded(*raw);
    return raw;
}

void SceneObject::Destroy() { world.MarkDestroy(*this); }

}  // namespace engine
