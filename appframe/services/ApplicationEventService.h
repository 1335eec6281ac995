#pragma once
// Relays the window's input focus: OnAppFocus(true) when the app gains focus, (false) when it loses it, on the main
// thread.
#include "engine/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"

namespace KestoSubmodules::KestoCommon::General::Scripts {

class ApplicationEventService : public engine::Component, private engine::EngineService {
public:
    static engine::Event<bool>& OnAppFocus();

    void OnCreated() override;
    void OnDestroyed() override;

private:
    void OnFocusGained() override { OnAppFocus().Invoke(true); }
    void OnFocusLost() override { OnAppFocus().Invoke(false); }

    engine::Engine* engine = nullptr;  // the loop that reports focus to it
};

}  // namespace KestoSubmodules::KestoCommon::General::Scripts
