#pragma once
// A behaviour or datum attached to a scene object; the frame loop calls its hooks at fixed moments.
#include "engine/sequence/Sequence.h"

#include <cstdint>
#include <string>

namespace engine {

class SceneObject;
class Transform;
class Collider2D;

class Component {
public:
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    // Hooks, in the order the loop calls them over a component's life.
    virtual void OnCreated() {}                         // once, when its object is first active in the hierarchy
    virtual void OnEnable() {}                      // each time it becomes enabled and active
    virtual void Start() {}                         // once, before its first fixed step or frame
    // The loop stops calling a per-frame hook that a component leaves as it is here: these mark that they ran.
    virtual void FixedUpdate() { noFixedUpdate = true; }  // every fixed step (0.02 s of scaled time)
    virtual void Update() { noUpdate = true; }            // every frame
    virtual void LateUpdate() { noLateUpdate = true; }    // every frame, after all frame work and sequences
    virtual void OnTap() { noTap = true; }          // its object was tapped; left as it is here, it hears no taps
    virtual void OnTriggerEnter2D(Collider2D&) {}   // a collider entered a trigger on its object (or vice versa)
    virtual void OnTriggerExit2D(Collider2D&) {}
    virtual void OnDisable() {}
    virtual void OnDestroyed() {}

    SceneObject& Object() const { return *owner; }
    bool HasObject() const { return owner != nullptr; }  // false until attached
    Transform& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    // Enabled and its object active in the hierarchy: the loop calls its hooks.
    bool IsActiveAndEnabled() const;

    template <typename T>
    T* GetComponent() const;

    // Timed sequences run on this component and die with it.
    SequenceHandle StartSequence(Sequence sequence);
    void StopAllSequences();

    // Internal bookkeeping of the loop.
    bool awoken = false;
    bool started = false;
    bool enableNotified = false;
    bool destroyed = false;
    bool noFixedUpdate = false, noUpdate = false, noLateUpdate = false;  // the hook does nothing
    bool noTap = false;           // a tap reached it and it has no tap hook of its own
    bool queuedForStart = false;  // waits in the world's queue of components to start
    uint64_t serial = 0;          // creation order in its world

protected:
    Component() = default;

private:
    friend class SceneObject;
    SceneObject* owner = nullptr;
    bool enabled = true;
};

}  // namespace engine

// Components are always used together with their objects.
#include "engine/scene/SceneObject.h"
