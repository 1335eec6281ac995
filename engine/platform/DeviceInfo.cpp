/*
 * Gathers a description of the machine from system calls and from text files under /etc, /proc and
 * /sys. Each source may be missing: its field then takes a fallback or stays empty or zero, and
 * reading goes on.
 */
#include "engine/platform/DeviceInfo.h"

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <string_view>
#include <thread>

namespace engine {
namespace {

// A file that cannot be opened gives an empty string, which Read() takes as the sign to fall back.
std::string FirstLine(const char* file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// Strips one pair of matching quotes; the size check keeps a lone quote character from counting as
// both ends.
std::string Unquote(std::string s) {
    const bool quoted = s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front();
    return quoted ? s.substr(1, s.size() - 2) : s;
}

std::string DistributionName() {
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("PRETTY_NAME=", 0) == 0) return Unquote(line.substr(12));
    return {};
}

int FirstProcessorMHz() {
    std::ifstream in("/proc/cpuinfo");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("cpu MHz", 0) != 0) continue;
        const auto colon = line.find(':');
        if (colon == std::string::npos) return 0;
        try {
            // Adding 0.5 before the cut rounds to the nearest MHz: 2399.998 becomes 2400. Text
            // that is no number makes stod throw, which ends as 0, unknown.
            return static_cast<int>(std::stod(line.substr(colon + 1)) + 0.5);
        } catch (...) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

DeviceInfo DeviceInfo::Read() {
    DeviceInfo info;
    utsname names{};
    const bool haveNames = uname(&names) == 0;
    info.platform = haveNames ? names.sysname : "Linux";

    const std::string kernel = haveNames ? std::string(names.sysname) + " " + names.release + " " + names.version : "";
    const std::string distribution = DistributionName();
    info.operatingSystem = distribution.empty() ? kernel : distribution + ", " + kernel;

    info.deviceModel = FirstLine("/sys/devices/virtual/dmi/id/product_name");
    if (info.deviceModel.empty() && haveNames) info.deviceModel = names.machine;

    char host[256] = {};
    // The last byte is held back and stays zero, so the name is terminated even if it was cut
    // short.
    if (gethostname(host, sizeof host - 1) == 0) info.deviceName = host;
    info.deviceType = "Desktop";
    info.processorCount = static_cast<int>(std::thread::hardware_concurrency());
    info.processorFrequencyMHz = FirstProcessorMHz();
    return info;
}

}  // namespace engine
