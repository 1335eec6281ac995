#pragma once
// The live scene: root objects in order, the components the loop drives, pending destroys and kept-alive objects.
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SequenceScheduler;

class World {
public:
    explicit World(SequenceScheduler& sequences);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The running loop's world (the last one made that still lives).
    static World* Current();

    // A new active object (a root when parent is null); hooks of components added later run as they are added.
    SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);

    size_t RootCount() const { return roots.size(); }
    SceneObject* Root(size_t i) const { return roots[i].get(); }

    // First match in root order, depth first; active objects only unless asked.
    SceneObject* Find(std::string_view name, bool includeInactive = false) const;
    SceneObject* FindWithTag(std::string_view tag, bool includeInactive = false) const;
    std::vector<SceneObject*> FindAllWithTag(std::string_view tag, bool includeInactive = false) const;
    // An object by its "Root/Child/..." path; a segment may end in "#k" for the k-th (0-based) sibling of that name.
    SceneObject* FindByPath(std::string_view path) const;
    template <typename T>
    T* FindComponent(bool includeInactive = false) const {
        for (const auto& r : roots)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }

    // Kept alive across scene loads (roots only: a child is moved to the root first).
    void KeepAlive(SceneObject& object);
    bool IsKeptAlive(const SceneObject& object) const;

    // While a batch is open (a scene or a copy being built), activation hooks wait until it closes, so every
    // object and reference exists before the first OnCreated.
    void BeginBatch();
    void EndBatch();

    // Runs Start on every component that is active, awake and not yet started, in creation order.
    void RunPendingStarts();
    // Calls a per-frame hook on every live component that is active, enabled and started, in creation order.
    void RunFixedUpdates() { RunHook(fixedUpdaters, &Component::FixedUpdate, &Component::noFixedUpdate); }
    void RunUpdates() { RunHook(updaters, &Component::Update, &Component::noUpdate); }
    void RunLateUpdates() { RunHook(lateUpdaters, &Component::LateUpdate, &Component::noLateUpdate); }
    size_t LiveComponentCount() const;

    // Destroys what was marked during the frame.
    void FlushDestroyed();
    // Destroys every object not kept alive, and frees destroyed ones (a scene load).
    void Clear();
    // Destroys everything, kept-alive objects included.
    void ClearAll();

    // Called by objects and components.
    void OnComponentAdded(Component& c);
    void OnActiveChanged(SceneObject& o, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& c);
    void MarkDestroy(SceneObject& o);
    void MarkDestroy(Component& c);
    std::unique_ptr<SceneObject> DetachRoot(SceneObject& o);
    void AdoptRoot(std::unique_ptr<SceneObject> o);

private:
    // Each hook has its own list of the components that may do something in it: those whose hook turned out
    // to do nothing leave it after their first call.
    void RunHook(std::vector<Component*>& list, void (Component::*hook)(), bool Component::*idle) {
        const size_t n = list.size();
        bool anyIdle = false;
        for (size_t i = 0; i < n && i < list.size(); ++i) {
            Component* c = list[i];
            if (!c->started || c->destroyed || !c->IsActiveAndEnabled()) continue;
            (c->*hook)();
            anyIdle |= c->*idle;
        }
        if (anyIdle)
            list.erase(std::remove_if(list.begin(), list.end(), [idle](Component* c) { return c->*idle; }), list.end());
    }
    void QueueStart(Component& c);
    void Activate(SceneObject& o);
    void Deactivate(SceneObject& o);
    void ActivateComponent(Component& c);
    void DestroyNow(SceneObject& o);
    void DestroyComponentNow(Component& c);
    void Compact();

    SequenceScheduler& sequences;
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<SceneObject*> keptAlive;
    std::vector<Component*> live;
    std::vector<Component*> fixedUpdaters, updaters, lateUpdaters;  // live components, in creation order
    // Components that became active and enabled before their Start ran, as a heap: earliest created on top.
    std::vector<Component*> startQueue;
    std::vector<Component*> startLater;  // made ready during a start pass behind its place: for the next pass
    uint64_t nextSerial = 1;
    std::vector<SceneObject*> pendingObjects;
    std::vector<Component*> pendingComponents;
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    int batchDepth = 0;
    std::vector<SceneObject*> batchRoots;
    bool needsCompact = false;
    World* previous = nullptr;
};

// Look-ups in the running world, as components make them.
SceneObject* FindObject(std::string_view name);
SceneObject* FindObjectWithTag(std::string_view tag);

}  // namespace engine
