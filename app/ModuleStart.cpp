/*
 * Each shared service gets a scene object of its own, marked to be kept alive before the component
 * goes on it. The sequence runner comes first and its pointer is kept, because the priority
 * processing at the end runs on it; the other two are created only for their presence in the
 * world.
 */
#include "app/ModuleStart.h"

#include "appframe/services/ApplicationEventService.h"
#include "appframe/services/GlobalSequenceRunner.h"
#include "appframe/services/MainThreadQueue.h"
#include "engine/Engine.h"
#include "monetization/ads/RemotePriorityAndDisabling.h"

namespace {

template <typename T>
T* KeptAliveService(engine::World& world, const char* name) {
    engine::SceneObject* object = world.CreateObject(name);
    world.KeepAlive(*object);
    return object->AddComponent<T>();
}

}  // namespace

void ModuleStart::Start(engine::Engine& engine) {
    using namespace KestoSubmodules::KestoCommon::General::Scripts;
    engine::World& world = engine.GetWorld();
    auto* runner = KeptAliveService<GlobalSequenceRunner>(world, "GlobalSequenceRunner");
    KeptAliveService<MainThreadQueue>(world, "MainThreadQueue");
    KeptAliveService<ApplicationEventService>(world, "ApplicationEventService");
    RemotePriorityAndDisabling::Inst().Process(candidates, used, removed, *runner, {}, {});
}
