#pragma once
// The devices on which the hidden button switches the developer tools: device ids from the build's settings.
#include <string>
#include <vector>

namespace Kesto_common::Cheats::Core {

struct TrustedDevicesData {
    static const std::vector<std::string>& DevicesIds();

    // Whether this device's id is trusted. Nothing, with the line "Kesto(BootStrapper): Device not recognized", when
    // the id cannot be had.
    static bool IsThisDeviceTrusted();
};

}  // namespace Kesto_common::Cheats::Core
