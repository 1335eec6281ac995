#pragma once
// The dependency-injection context of the start scene. When its scene has been loaded it runs the installers on its
// own object in component order, builds the container (eager services, then their Initialize calls) and hands the
// container to every injectable component of the scene, inactive ones included. The context's object is kept alive
// across scene loads: it and its container serve the whole run, and every scene loaded later is injected from it
// in the same way, before any of its components has had a frame.
#include "engine/Engine.h"
#include "engine/container/Container.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class SceneContext : public Component, private EngineService {
public:
    SceneContext();
    ~SceneContext() override;

    Container& GetContainer() { return *container; }
    bool Installed() const { return installed; }

    // Broken set-up (a missing binding, a missing template, a bad configuration) throws out of the scene load,
    // which then fails naming the scene and the fault.
    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnSceneLoaded() override;
    void InjectScene(const std::vector<SceneObject*>& roots);

    std::unique_ptr<Container> container;
    bool installed = false;
    bool ownSceneLoading = false;  // the load that brought this context is still finishing
    Engine* engine = nullptr;
};

}  // namespace engine
