#pragma once
// The running game's platform services, as components reach them: device language, addresses, quitting.
#include "engine/platform/Device.h"

#include <string>
#include <string_view>

namespace engine {

struct Platform {
    // Set by the program at start-up (and by tests); without one a device on the default data folder serves.
    static void Use(Device* device);
    static Device& GetDevice();

    // The device language code, "en", "ru", ... (the command line's --lang overrides the locale).
    static std::string DeviceLanguage() { return GetDevice().LanguageCode(); }
    static bool OpenUrl(std::string_view address) { return GetDevice().OpenUrl(address); }
};

}  // namespace engine
