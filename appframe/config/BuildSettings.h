#pragma once
// The build's settings the module reads (settings/app): the application id and the address of the maker's
// configuration server. Values, not literals of the code; testers may point the server address elsewhere.
#include <optional>
#include <string>

namespace KestoSubmodules::KestoCommon::App {

struct BuildSettings {
    static constexpr const char* RESOURCE = "app";  // settings/app.yaml

    // The reverse-domain application id ("com.hollowhouse.game"); empty, with an error line, when unset.
    static std::string ApplicationId();
    // Scheme and host (and port) of the configuration server, "https://config.example.com"; the command line's
    // override wins over the setting.
    static std::string ConfigServer();
    static void OverrideConfigServer(std::optional<std::string> address);
};

}  // namespace KestoSubmodules::KestoCommon::App
