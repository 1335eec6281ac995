#pragma once
// The module's ground at program start, until the start-up installer takes it over: reads the configuration
// record (a missing or unreadable one stops the program at start), puts the shared services on kept-alive objects
// (sequence host, main-thread queue, focus relay) and starts the remote priority download on the sequence host.
// No ad networks exist yet at this point, so the download runs with no candidates: its log lines show what the
// document says, and every network it names reads as not found.
#include "appframe/config/provider/AppConfigProvider.h"
#include "monetization/ads/IAdsImplementation.h"

#include <vector>

namespace engine {
class Engine;
}

class ModuleStart {
public:
    // Throws AppConfigError, naming the resource, for a missing or unreadable record.
    ModuleStart() = default;

    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider& ConfigProvider() { return configProvider; }

    // Once the first scene is loaded: the shared services, then the priority download.
    void Start(engine::Engine& engine);

private:
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider configProvider;
    std::vector<IAdsImplementation*> candidates, used, removed;  // outlive the download
};
