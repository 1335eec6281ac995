/*
 * Owns the scene tree and takes its components from creation to destruction. Adding a component,
 * switching something on or closing a batch leads to ActivateComponent, which calls OnCreated
 * once, then OnEnable, and queues the component for RunPendingStarts. Destruction has two stages:
 * marking only fills the pending lists, then FlushDestroyed calls the hooks and moves the dead
 * into graveyards. Clear frees that memory after Compact has dropped the raw pointers to it from
 * the component lists.
 */
#include "engine/scene/World.h"

#include "engine/sequence/SequenceScheduler.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace engine {
namespace {

// Tests the object before its children. A destroyed object, or an inactive one unless asked for,
// hides its whole subtree.
template <typename Pred>
SceneObject* FindDepthFirst(SceneObject& o, bool includeInactive, const Pred& pred) {
    if (o.IsDestroyed() || (!includeInactive && !o.ActiveInHierarchy())) return nullptr;
    if (pred(o)) return &o;
    for (size_t i = 0; i < o.ChildCount(); ++i)
        if (SceneObject* f = FindDepthFirst(*o.Child(i), includeInactive, pred)) return f;
    return nullptr;
}

template <typename F>
void ForSubtree(SceneObject& o, const F& f) {
    f(o);
    for (size_t i = 0; i < o.ChildCount(); ++i) ForSubtree(*o.Child(i), f);
}

// Splits "Name#k" into the name and k (0 when absent).
std::pair<std::string_view, int> SplitIndex(std::string_view seg) {
    // The last '#' counts, so "A#b#2" gives "A#b" and 2.
    const size_t hash = seg.rfind('#');
    if (hash == std::string_view::npos) return {seg, 0};
    int k = 0;
    const auto digits = seg.substr(hash + 1);
    auto [p, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), k);
    // Unless a whole number that fits an int follows the '#', the segment stays a plain name:
    // "Door#2a" and "Door#" keep their full text with index 0.
    if (ec != std::errc() || p != digits.data() + digits.size() || digits.empty()) return {seg, 0};
    return {seg.substr(0, hash), k};
}

}  // namespace

namespace {
World* currentWorld = nullptr;
}

World::World(SequenceScheduler& s) : sequences(s), previous(currentWorld) { currentWorld = this; }

World::~World() {
    // Runs while this world is still registered, so when it is the current one, its teardown hooks
    // can still look objects up.
    ClearAll();
    if (currentWorld == this) currentWorld = previous;
}

World* World::Current() { return currentWorld; }

SceneObject* FindObject(std::string_view name) { return currentWorld ? currentWorld->Find(name) : nullptr; }
SceneObject* FindObjectWithTag(std::string_view tag) { return currentWorld ? currentWorld->FindWithTag(tag) : nullptr; }

SceneObject* World::CreateObject(std::string name, SceneObject* parent) {
    auto o = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject* raw = o.get();
    if (parent) {
        raw->parent = parent;
        // Under an inactive parent the new object starts inactive too, so components added to it
        // wait for their hooks until it becomes active.
        raw->activeInHierarchy = parent->activeInHierarchy;
        parent->children.push_back(std::move(o));
    } else {
        roots.push_back(std::move(o));
    }
    return raw;
}

SceneObject* World::Find(std::string_view name, bool includeInactive) const {
    for (const auto& r : roots)
        if (SceneObject* f = FindDepthFirst(*r, includeInactive, [&](SceneObject& o) { return o.name == name; }))
            return f;
    return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag, bool includeInactive) const {
    for (const auto& r : roots)
        if (SceneObject* f = FindDepthFirst(*r, includeInactive, [&](SceneObject& o) { return o.tag == tag; }))
            return f;
    return nullptr;
}

std::vector<SceneObject*> World::FindAllWithTag(std::string_view tag, bool includeInactive) const {
    std::vector<SceneObject*> out;
    for (const auto& r : roots)
        FindDepthFirst(*r, includeInactive, [&](SceneObject& o) {
            if (o.tag == tag) out.push_back(&o);
            // Never reporting a match keeps the walk going through the whole tree.
            return false;
        });
    return out;
}

// For "/UI/Button#1" the leading slash is dropped, "UI" is matched among the roots, then the
// second "Button" among its children. Inactive objects match too. An empty path or an unmatched
// segment gives null.
SceneObject* World::FindByPath(std::string_view path) const {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    SceneObject* at = nullptr;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const auto [name, index] = SplitIndex(path.substr(0, slash));
        int seen = 0;
        SceneObject* next = nullptr;
        const size_t n = at ? at->ChildCount() : roots.size();
        for (size_t i = 0; i < n && !next; ++i) {
            SceneObject* c = at ? at->Child(i) : roots[i].get();
            // Destroyed siblings are not counted, so they do not shift the "#k" of those after
            // them.
            if (c->IsDestroyed() || c->name != name) continue;
            if (seen++ == index) next = c;
        }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

void World::KeepAlive(SceneObject& object) {
    // Clear checks roots only, so an object left under a parent would be destroyed along with it.
    if (object.parent) object.SetParent(nullptr);
    if (!IsKeptAlive(object)) keptAlive.push_back(&object);
}

bool World::IsKeptAlive(const SceneObject& object) const {
    return std::find(keptAlive.begin(), keptAlive.end(), &object) != keptAlive.end();
}

void World::BeginBatch() { ++batchDepth; }

void World::EndBatch() {
    // Batches nest: just the outermost close activates, and a close without an open batch is
    // ignored.
    if (batchDepth == 0 || --batchDepth > 0) return;
    // Activation is idempotent, so walking every root wakes exactly what the batch built.
    const size_t n = roots.size();
    for (size_t i = 0; i < n && i < roots.size(); ++i) Activate(*roots[i]);
}

void World::OnComponentAdded(Component& c) {
    // Serials rise and each list is appended to, which is what keeps the lists in creation order.
    c.serial = nextSerial++;
    live.push_back(&c);
    fixedUpdaters.push_back(&c);
    updaters.push_back(&c);
    lateUpdaters.push_back(&c);
    if (c.Object().ActiveInHierarchy()) ActivateComponent(c);
}

// Reacts to the effective state: an object toggled under an inactive parent matches neither branch
// and sends no hooks.
void World::OnActiveChanged(SceneObject& o, bool wasActiveInHierarchy) {
    if (!wasActiveInHierarchy && o.ActiveInHierarchy()) Activate(o);
    if (wasActiveInHierarchy && !o.ActiveInHierarchy()) Deactivate(o);
}

void World::OnEnabledChanged(Component& c) {
    if (c.Enabled()) {
        if (c.Object().ActiveInHierarchy()) ActivateComponent(c);
    } else if (c.enableNotified) {
        // Cleared before the hook, so a hook that switches things off again cannot cause a second
        // OnDisable.
        c.enableNotified = false;
        c.OnDisable();
    }
}

void World::Activate(SceneObject& o) {
    if (!o.ActiveInHierarchy() || o.IsDestroyed()) return;
    // Index loops: a hook may add components or children.
    for (size_t i = 0; i < o.components.size(); ++i) ActivateComponent(*o.components[i]);
    for (size_t i = 0; i < o.children.size(); ++i) Activate(*o.children[i]);
}

// May be called repeatedly: awoken limits OnCreated to one call, and enableNotified pairs each
// OnEnable with a later OnDisable. A disabled component on an active object still gets OnCreated,
// but not OnEnable.
void World::ActivateComponent(Component& c) {
    if (batchDepth > 0 || c.destroyed) return;
    if (!c.awoken) {
        c.awoken = true;
        c.OnCreated();
    }
    // Everything is tested after OnCreated because that hook may have disabled or destroyed the
    // component, or switched its object off.
    if (c.Enabled() && !c.enableNotified && !c.destroyed && c.Object().ActiveInHierarchy()) {
        c.enableNotified = true;
        // A component can only become ready to start here, so the start pass looks at no other.
        if (!c.started) QueueStart(c);
        c.OnEnable();
    }
}

namespace {
// The standard heap functions keep the greatest element in front; ordering by "created later" puts
// the lowest serial there.
bool CreatedLater(const Component* a, const Component* b) { return a->serial > b->serial; }
}  // namespace

void World::QueueStart(Component& c) {
    if (c.queuedForStart) return;
    c.queuedForStart = true;
    startQueue.push_back(&c);
    std::push_heap(startQueue.begin(), startQueue.end(), CreatedLater);
}

// Leaves awoken and started set, so switching back on repeats OnEnable but not OnCreated or a
// Start that already ran.
void World::Deactivate(SceneObject& o) {
    for (size_t i = 0; i < o.components.size(); ++i) {
        Component& c = *o.components[i];
        if (c.enableNotified) {
            c.enableNotified = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < o.children.size(); ++i) Deactivate(*o.children[i]);
}

void World::RunPendingStarts() {
    // In creation order. A Start may make more components ready: those created after the one starting join this
    // pass, earlier ones wait for the next.
    uint64_t reached = 0;
    while (!startQueue.empty()) {
        std::pop_heap(startQueue.begin(), startQueue.end(), CreatedLater);
        Component* c = startQueue.back();
        startQueue.pop_back();
        c->queuedForStart = false;
        if (c->destroyed || c->started) continue;
        // If serial 5 readies 3 and 8 in its Start, 3 is set aside here, 8 still starts in this
        // pass, and 3 is queued for the next.
        if (c->serial < reached) {
            startLater.push_back(c);
            continue;
        }
        reached = c->serial;
        // Not ready any more (switched off since): it is queued again when it is switched back on.
        if (!c->awoken || !c->IsActiveAndEnabled()) continue;
        // Set before the call, so a component that toggles itself inside Start is not queued
        // again.
        c->started = true;
        c->Start();
    }
    // Requeued only after the loop: put back during it, they would be popped and set aside without
    // end.
    for (Component* c : std::exchange(startLater, {})) QueueStart(*c);
}

size_t World::LiveComponentCount() const {
    return static_cast<size_t>(std::count_if(live.begin(), live.end(), [](Component* c) { return c && !c->destroyed; }));
}

void World::MarkDestroy(SceneObject& o) {
    if (o.destroyPending || o.destroyed) return;
    o.destroyPending = true;
    pendingObjects.push_back(&o);
}

void World::MarkDestroy(Component& c) {
    if (c.destroyed) return;
    // A component may be listed twice; the destroyed check in FlushDestroyed skips the repeat.
    pendingComponents.push_back(&c);
}

void World::FlushDestroyed() {
    // Hooks may destroy more; loop until nothing is pending.
    while (!pendingObjects.empty() || !pendingComponents.empty()) {
        // The list is taken over first, so marks made by hooks go into the emptied member and are
        // handled on the next turn, not inserted into the list being walked.
        auto comps = std::move(pendingComponents);
        pendingComponents.clear();
        for (Component* c : comps)
            if (!c->destroyed && !c->Object().IsDestroyed()) DestroyComponentNow(*c);
        auto objs = std::move(pendingObjects);
        pendingObjects.clear();
        for (SceneObject* o : objs)
            if (!o->destroyed) DestroyNow(*o);
    }
    Compact();
}

// A component that never woke gets no OnDestroyed. Ownership moves to the graveyard, not to
// deletion, because pointers to it remain in the update lists until Compact.
void World::DestroyComponentNow(Component& c) {
    if (c.enableNotified) {
        c.enableNotified = false;
        c.OnDisable();
    }
    if (c.awoken) c.OnDestroyed();
    c.destroyed = true;
    sequences.StopOwner(&c);
    needsCompact = true;
    auto& list = c.Object().components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            componentGraveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void World::DestroyNow(SceneObject& o) {
    // Done for the whole subtree first, so OnDisable hooks run before the first OnDestroyed, while
    // the objects are still unmarked.
    if (o.ActiveInHierarchy()) Deactivate(o);
    ForSubtree(o, [&](SceneObject& x) {
        for (auto& c : x.components) {
            if (c->awoken && !c->destroyed) c->OnDestroyed();
            c->destroyed = true;
            sequences.StopOwner(c.get());
        }
        x.destroyed = true;
        x.activeInHierarchy = false;
    });
    needsCompact = true;
    keptAlive.erase(std::remove(keptAlive.begin(), keptAlive.end(), &o), keptAlive.end());
    auto& list = o.parent ? o.parent->children : roots;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &o) {
            // Moving this one pointer carries the whole subtree, since parents own their children.
            graveyard.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void World::Compact() {
    if (!needsCompact) return;
    needsCompact = false;
    const auto gone = [](Component* c) { return !c || c->destroyed; };
    for (auto* list : {&live, &fixedUpdaters, &updaters, &lateUpdaters, &startLater})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    const size_t queued = startQueue.size();
    startQueue.erase(std::remove_if(startQueue.begin(), startQueue.end(), gone), startQueue.end());
    // Removing elements can break the heap order, so it is rebuilt whenever something was taken
    // out.
    if (startQueue.size() != queued) std::make_heap(startQueue.begin(), startQueue.end(), CreatedLater);
}

void World::Clear() {
    FlushDestroyed();
    // Collected first because DestroyNow erases from roots, which would upset a loop over it.
    std::vector<SceneObject*> doomed;
    for (auto& r : roots)
        if (!IsKeptAlive(*r)) doomed.push_back(r.get());
    for (SceneObject* o : doomed) DestroyNow(*o);
    pendingObjects.clear();
    pendingComponents.clear();
    Compact();
    graveyard.clear();
    componentGraveyard.clear();
}

void World::ClearAll() {
    // With no kept-alive entries left, Clear takes every root.
    keptAlive.clear();
    Clear();
}

// Hands ownership to the caller without running hooks; null when the object is not a root.
std::unique_ptr<SceneObject> World::DetachRoot(SceneObject& o) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == &o) {
            auto self = std::move(*it);
            roots.erase(it);
            return self;
        }
    }
    return nullptr;
}

void World::AdoptRoot(std::unique_ptr<SceneObject> o) { roots.push_back(std::move(o)); }

}  // namespace engine
