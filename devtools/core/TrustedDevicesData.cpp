/*
 * Checks this device's id against the list in the settings by exact comparison. An id that is
 * known but not listed gives false without a log line.
 */
#include "devtools/core/TrustedDevicesData.h"

#include "devtools/CheatSettings.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

#include <algorithm>
#include <stdexcept>

namespace Kesto_common::Cheats::Core {

const std::vector<std::string>& TrustedDevicesData::DevicesIds() { return CheatSettings::Get().trustedDevices; }

bool TrustedDevicesData::IsThisDeviceTrusted() {
    try {
        const std::string& id = engine::Platform::GetDevice().DeviceId();
        // Thrown to the handler below, so an empty id ends like a failed lookup.
        if (id.empty()) throw std::runtime_error("no device id");
        const auto& ids = DevicesIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    } catch (const std::exception&) {
        engine::Log::Info("Kesto(BootStrapper): Device not recognized");
        return false;
    }
}

}  // namespace Kesto_common::Cheats::Core
