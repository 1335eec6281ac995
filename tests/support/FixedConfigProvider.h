#pragma once
// A configuration record the test fills in itself, served as the build's record.
#include "appframe/config/provider/IAppConfigProvider.h"

namespace testing_support {

class FixedConfigProvider : public KestoSubmodules::KestoCommon::App::Provider::IAppConfigProvider {
public:
    KestoSubmodules::KestoCommon::App::AppConfig config;
    const KestoSubmodules::KestoCommon::App::AppConfig& AppConfig() const override { return config; }
};

}  // namespace testing_support
