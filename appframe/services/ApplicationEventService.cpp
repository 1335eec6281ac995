/*
 * Registers the component as a service of the current engine from creation to destruction, feeding
 * one static event shared by all instances.
 */
#include "appframe/services/ApplicationEventService.h"

namespace KestoSubmodules::KestoCommon::General::Scripts {

engine::Event<bool>& ApplicationEventService::OnAppFocus() {
    // Built on first call, so handlers can subscribe before an instance exists.
    static engine::Event<bool> event;
    return event;
}

void ApplicationEventService::OnCreated() {
    engine = engine::Engine::Current();
    if (engine) engine->AddService(this);
}

void ApplicationEventService::OnDestroyed() {
    // Null when no engine was current at creation, so nothing was registered.
    if (engine) engine->RemoveService(this);
    engine = nullptr;
}

}  // namespace KestoSubmodules::KestoCommon::General::Scripts
