#pragma once
// The module's ground at program start, until the start-up installer takes it over: reads the configuration
// record (a missing or unreadable one stops the program at start) and keeps it for the run.
#include "appframe/config/provider/AppConfigProvider.h"

class ModuleStart {
public:
    // Throws AppConfigError, naming the resource, for a missing or unreadable record.
    ModuleStart() = default;

    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider& ConfigProvider() { return configProvider; }

private:
    KestoSubmodules::KestoCommon::App::Provider::AppConfigProvider configProvider;
};
