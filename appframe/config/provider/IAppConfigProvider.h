#pragma once
// Hands out this app's configuration record; every user shares the same record.
#include "appframe/config/AppConfig.h"

namespace KestoSubmodules::KestoCommon::App::Provider {

class IAppConfigProvider {
public:
    virtual ~IAppConfigProvider() = default;
    virtual const App::AppConfig& AppConfig() const = 0;
};

}  // namespace KestoSubmodules::KestoCommon::App::Provider
