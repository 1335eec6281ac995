#pragma once
// What the machine and the program tell about themselves for the general developer panel, beyond the device
// information: the engine's version, the power supply, the video driver and the build's identity.
#include <string>

namespace Kesto_common::Cheats::Panels::General {

struct PlatformFacts {
    std::string engineVersion;    // the platform layer's version, "SDL 2.26.5"
    float batteryLevel = -1;      // 0..1; -1 when the machine has no battery or does not say
    std::string batteryStatus;    // Unknown, Discharging, Charging, NotCharging, Full
    std::string graphicsDeviceName;  // the video driver in use ("x11", "offscreen"), "none" without one
    std::string buildGuid;        // 32 hexadecimal characters, the same for every run of one build of the program

    static PlatformFacts Read();
    // Copies a text to the system clipboard; false when there is none (headless runs).
    static bool CopyToClipboard(const std::string& text);
};

}  // namespace Kesto_common::Cheats::Panels::General
