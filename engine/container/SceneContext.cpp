#include "engine/container/SceneContext.h"

#include "engine/container/Injectable.h"
#include "engine/container/MonoInstaller.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"

#include <utility>

namespace engine {

HH_COMPONENT(SceneContext);

SceneContext::SceneContext() : container(std::make_unique<Container>()) {}

SceneContext::~SceneContext() = default;

void SceneContext::OnCreated() {
    World& world = Object().GetWorld();
    // The scene's own objects; what the container makes (kept alive) has had its injection already.
    std::vector<SceneObject*> sceneRoots;
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (!world.IsKeptAlive(*world.Root(i))) sceneRoots.push_back(world.Root(i));
    world.KeepAlive(Object());
    container->Bind<Container>().FromExisting(container.get());  // services may take the container itself
    for (MonoInstaller* installer : Object().GetComponents<MonoInstaller>()) installer->InstallBindings(*container);
    container->Build();
    installed = true;
    InjectScene(sceneRoots);
    engine = Engine::Current();
    if (engine) {
        engine->AddService(this);
        ownSceneLoading = engine->LoadingScene();
    }
}

void SceneContext::OnSceneLoaded() {
    if (std::exchange(ownSceneLoading, false)) return;
    World& world = Object().GetWorld();
    std::vector<SceneObject*> roots;
    for (size_t i = 0; i < world.RootCount(); ++i)
        if (!world.IsKeptAlive(*world.Root(i))) roots.push_back(world.Root(i));
    InjectScene(roots);
}

void SceneContext::InjectScene(const std::vector<SceneObject*>& roots) {
    for (SceneObject* root : roots)
        for (Injectable* injectable : root->GetComponentsInChildren<Injectable>(true)) injectable->Inject(*container);
}

// The plain services go with the context, at the end of the run.
void SceneContext::OnDestroyed() {
    if (engine) engine->RemoveService(this);
    engine = nullptr;
    container.reset();
}

}  // namespace engine
