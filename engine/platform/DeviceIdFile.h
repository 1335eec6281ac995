#pragma once
// The per-install device identifier: 32 lower-case hexadecimal characters, drawn at random on first use and kept in
// the data folder so that it stays the same for the life of the installation.
#include "engine/platform/DataFolder.h"

#include <string>
#include <string_view>

namespace engine {

struct DeviceIdFile {
    static constexpr const char* FILE_NAME = "device-id";

    // The stored identifier, or a new one that is stored now. A file that holds no valid identifier is replaced;
    // when it cannot be written the identifier still serves this run (with an error line).
    static std::string LoadOrCreate(const DataFolder& folder);
    static std::string Generate();
    static bool IsWellFormed(std::string_view id);
};

}  // namespace engine
