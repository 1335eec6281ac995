#pragma once
// What the platform tells about the machine the game runs on, for diagnostics panels and logs.
#include <string>

namespace engine {

struct DeviceInfo {
    std::string platform;          // the platform's name ("Linux")
    std::string operatingSystem;   // distribution and kernel ("Debian GNU/Linux 12 (bookworm), Linux 6.1.0 ...")
    std::string deviceModel;       // the maker's product name, else the processor architecture
    std::string deviceName;        // the host name
    std::string deviceType;        // "Desktop"
    int processorCount = 0;        // logical processors
    int processorFrequencyMHz = 0; // of the first processor; 0 = unknown

    // Reads the running machine.
    static DeviceInfo Read();
};

}  // namespace engine
