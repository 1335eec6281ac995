/*
 * Reads the id and the server address from the settings on each call, with a process-wide override
 * placed in front of the address.
 */
#include "appframe/config/BuildSettings.h"

#include "engine/platform/Settings.h"

namespace KestoSubmodules::KestoCommon::App {
namespace {
std::optional<std::string>& ConfigServerOverride() {
    static std::optional<std::string> value;
    return value;
}
}  // namespace

std::string BuildSettings::ApplicationId() { return engine::Settings::Text(RESOURCE, "applicationId"); }

std::string BuildSettings::ConfigServer() {
    // Tests whether an override is present, not what it holds; passing nullopt to
    // OverrideConfigServer brings the setting back.
    if (const auto& o = ConfigServerOverride()) return *o;
    return engine::Settings::Text(RESOURCE, "configServer");
}

void BuildSettings::OverrideConfigServer(std::optional<std::string> address) { ConfigServerOverride() = std::move(address); }

}  // namespace KestoSubmodules::KestoCommon::App
