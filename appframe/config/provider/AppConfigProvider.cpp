/*
 * Loads the record during construction: the default constructor passes the build's id and the
 * asset root to the other one, which turns the id into a resource path, loads the text and parses
 * it into _appConfig. Each failing step throws, so a constructed provider holds a record that was
 * read.
 */
#include "appframe/config/provider/AppConfigProvider.h"

#include "appframe/config/BuildSettings.h"
#include "engine/core/Assets.h"
#include "engine/platform/Resources.h"

namespace KestoSubmodules::KestoCommon::App::Provider {

AppConfigProvider::AppConfigProvider() : AppConfigProvider(BuildSettings::ApplicationId(), engine::Assets::Root()) {}

AppConfigProvider::AppConfigProvider(const std::string& applicationId, const std::string& assetsRoot) {
    // Checked first because an empty id would give the path "AppConfig/" and an error that does
    // not point to the setting.
    if (applicationId.empty())
        throw AppConfigError("the configuration record cannot be found: settings/" +
                             std::string(BuildSettings::RESOURCE) + " names no applicationId");
    const std::string resource = ResourcePath(applicationId);
    const engine::Resources resources(assetsRoot);
    const auto text = resources.LoadText(resource);
    if (!text) throw AppConfigError("the configuration resource \"" + resource + "\" is missing");
    std::string why;
    if (!App::AppConfig::TryRead(*text, _appConfig, &why))
        throw AppConfigError("the configuration resource \"" + resource + "\" cannot be read: " + why);
}

std::string AppConfigProvider::ResourcePath(const std::string& applicationId) {
    return std::string(RESOURCE_FOLDER) + "/" + applicationId;
}

}  // namespace KestoSubmodules::KestoCommon::App::Provider
