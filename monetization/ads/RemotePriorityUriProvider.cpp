/*
 * Builds a store's request address and shipped file name for the remote priority document, both
 * from the same alias. The short GetLink takes the server and application id from the build
 * settings and passes them to the long one, which trims, checks and assembles them. A refused
 * server gives an empty string, so a caller has to test the result before using it.
 */
#include "monetization/ads/RemotePriorityUriProvider.h"

#include "appframe/config/BuildSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/UrlQuery.h"


namespace {

using StoreId = RemotePriorityUriProvider::StoreId;

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// A secure address, or plain http to this machine (a tester's local server).
bool IsAcceptedServer(const std::string& server) {
    if (StartsWith(server, "https://")) return server.size() > 8;
    for (const char* local : {"http://127.0.0.1", "http://localhost", "http://[::1]"}) {
        const std::string prefix = local;
        // The host must end here or go on with a port or path: localhost:8080 passes,
        // localhost.example does not.
        if (StartsWith(server, local) && (server.size() == prefix.size() || server[prefix.size()] == ':' ||
                                          server[prefix.size()] == '/'))
            return true;
    }
    return false;
}

}  // namespace

std::string RemotePriorityUriProvider::Alias(StoreId storeId) {
    return KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreAlias(storeId);
}

std::string RemotePriorityUriProvider::GetFileNameWithoutXtFor(StoreId storeId) {
    return "remotePriority_" + Alias(storeId);
}

std::string RemotePriorityUriProvider::GetLink(StoreId storeId) {
    using KestoSubmodules::KestoCommon::App::BuildSettings;
    return GetLink(storeId, BuildSettings::ConfigServer(), BuildSettings::ApplicationId());
}

std::string RemotePriorityUriProvider::GetLink(StoreId storeId, const std::string& server,
                                               const std::string& applicationId) {
    std::string base = server;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // A ? or # in the base would make PATH part of a query or fragment.
    if (!IsAcceptedServer(base) || base.find_first_of("?# \t\r\n") != std::string::npos) {
        engine::Log::Error("the configuration server \"{}\" is not an https address", server);
        return {};
    }
    return base + PATH + "?id=" + engine::QueryEscaped(applicationId) + "&store=" + engine::QueryEscaped(Alias(storeId));
}
