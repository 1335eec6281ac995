#pragma once
// Where the remote priority document of a store is asked for, and the name of its shipped copy.
#include "appframe/config/StoreId.h"

#include <string>

class RemotePriorityUriProvider {
public:
    using StoreId = KestoSubmodules::KestoCommon::StoreImplementations::Stores::StoreId;

    static constexpr const char* PATH = "/ads/ads.php";

    // The store's short name in addresses and file names ("gp"); empty for stores without one.
    static std::string Alias(StoreId storeId);
    // "remotePriority_" + the store's alias.
    static std::string GetFileNameWithoutXtFor(StoreId storeId);
    // The configuration server's address + PATH + "?id=<application id>&store=<alias>", the values escaped.
    // Empty, with an error line, when the server setting is not an https address (http only to this machine).
    static std::string GetLink(StoreId storeId);
    // The same from given parts (tests).
    static std::string GetLink(StoreId storeId, const std::string& server, const std::string& applicationId);
};
