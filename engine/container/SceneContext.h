#pragma once
// The dependency-injection context of a scene. When its scene has been loaded it runs the installers on its own
// object in component order, builds the container (eager services, then their Initialize calls) and hands the
// container to every injectable component of the scene, inactive ones included. The context's object is kept alive
// across scene loads: it and its container serve the whole run.
#include "engine/container/Container.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class SceneContext : public Component {
public:
    SceneContext();
    ~SceneContext() override;

    Container& GetContainer() { return *container; }
    bool Installed() const { return installed; }

    // Broken set-up (a missing binding, a missing template, a bad configuration) throws out of the scene load,
    // which then fails naming the scene and the fault.
    void Awake() override;
    void OnDestroy() override;

private:
    std::unique_ptr<Container> container;
    bool installed = false;
};

}  // namespace engine
