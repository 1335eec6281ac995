#pragma once
// Loads this app's record once, from the shipped resource "AppConfig/<application id>", and keeps it. A missing
// or unreadable record is broken set-up: construction throws AppConfigError with one line naming the resource.
#include "appframe/config/provider/IAppConfigProvider.h"

#include <stdexcept>
#include <string>

namespace KestoSubmodules::KestoCommon::App::Provider {

class AppConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class AppConfigProvider : public IAppConfigProvider {
public:
    static constexpr const char* RESOURCE_FOLDER = "AppConfig";

    // The record of the build's application id, from the shipped assets.
    AppConfigProvider();
    // The record of `applicationId` under `assetsRoot`.
    AppConfigProvider(const std::string& applicationId, const std::string& assetsRoot);

    const App::AppConfig& AppConfig() const override { return _appConfig; }

    // "AppConfig/<application id>".
    static std::string ResourcePath(const std::string& applicationId);

private:
    App::AppConfig _appConfig;
};

}  // namespace KestoSubmodules::KestoCommon::App::Provider
