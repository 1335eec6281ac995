#pragma once
// A named node of the scene hierarchy: tag, active flag, transform, ordered children and ordered components.
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;
class World;
struct ObjectSource;

class SceneObject {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    Transform transform{*this};

    World& GetWorld() const { return world; }

    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    SceneObject* Parent() const { return parent; }
    // Moves this object under a new parent (nullptr: a root), keeping its world position.
    void SetParent(SceneObject* newParent);
    // Moves this object to place `index` among its siblings (0 = first, drawn first); past the end, last.
    void SetSiblingIndex(size_t index);
    size_t GetSiblingIndex() const;
    size_t ChildCount() const { return children.size(); }
    SceneObject* Child(size_t i) const { return children[i].get(); }
    // A direct child by name, or a descendant by a "A/B/C" path; nullptr when absent.
    SceneObject* FindChild(std::string_view nameOrPath) const;
    // Slash-separated names from the root, e.g. "Hall/Door".
    std::string Path() const;

    template <typename T, typename... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AttachComponent(std::unique_ptr<Component> component);
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    template <typename T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed) out.push_back(t);
        return out;
    }
    // Self first, then descendants depth first; inactive objects only when asked.
    template <typename T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (const auto& ch : children)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <typename T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    // Self first, then each parent up to the root.
    template <typename T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const SceneObject* o = this; o; o = o->parent)
            if (includeInactive || o->activeInHierarchy)
                if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    // Destroyed at the end of the frame; its memory stays valid until the scene unloads.
    void Destroy();
    bool IsDestroyed() const { return destroyed; }
    bool IsDestroyPending() const { return destroyPending; }

    // Where this object came from in a scene file (for copies and error messages); may be null.
    std::shared_ptr<const ObjectSource> source;

private:
    friend class World;
    template <typename T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (const auto& ch : children) ch->CollectInChildren(out, includeInactive);
    }
    void RefreshActiveInHierarchy(bool parentActive);

    World& world;
    SceneObject* parent = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyPending = false;
    bool destroyed = false;
};

// Inline: the loop asks it of every live component several times a frame.
inline bool Component::IsActiveAndEnabled() const { return enabled && !destroyed && owner && owner->ActiveInHierarchy(); }

template <typename T>
T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}

}  // namespace engine
