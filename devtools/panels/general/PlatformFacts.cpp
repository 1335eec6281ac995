/*
 * Gathers facts about the running program from SDL and the file system into one value, and hands
 * text to the clipboard. Read keeps no state between calls: a fact it can't get becomes a fixed
 * word or -1 instead of an error. The build's identity is written as text first and then hashed to
 * a fixed length.
 */
#include "devtools/panels/general/PlatformFacts.h"

#include <SDL.h>
#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace Kesto_common::Cheats::Panels::General {
namespace {

// FNV-1a over a text, twice with different offsets for 128 bits.
std::string Digest(const std::string& text) {
    // The two lanes see the same bytes and differ only in their start. Unsigned overflow wraps,
    // which the hash relies on.
    std::uint64_t a = 14695981039346656037ull, b = 1099511628211ull * 31;
    // The bytes are taken as unsigned, so those above 127 don't sign-extend into the high bits of
    // the hash.
    for (unsigned char c : text) {
        a = (a ^ c) * 1099511628211ull;
        b = (b ^ c) * 1099511628211ull;
    }
    return fmt::format("{:016x}{:016x}", a, b);
}

}  // namespace

PlatformFacts PlatformFacts::Read() {
    PlatformFacts facts;
    SDL_version linked;
    SDL_GetVersion(&linked);
    facts.engineVersion = fmt::format("SDL {}.{}.{}", linked.major, linked.minor, linked.patch);

    // SDL leaves or sets -1 when the charge is unknown; 57 becomes 0.57 below.
    int percent = -1;
    switch (SDL_GetPowerInfo(nullptr, &percent)) {
        case SDL_POWERSTATE_ON_BATTERY: facts.batteryStatus = "Discharging"; break;
        case SDL_POWERSTATE_CHARGING: facts.batteryStatus = "Charging"; break;
        case SDL_POWERSTATE_CHARGED: facts.batteryStatus = "Full"; break;
        case SDL_POWERSTATE_NO_BATTERY: facts.batteryStatus = "NotCharging"; break;
        default: facts.batteryStatus = "Unknown"; break;
    }
    facts.batteryLevel = percent >= 0 ? static_cast<float>(percent) / 100.0f : -1.0f;

    const char* driver = SDL_GetCurrentVideoDriver();
    facts.graphicsDeviceName = driver ? driver : "none";

    // The program file's size and time stand for the build: they change with every build and with nothing else.
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    // This word is hashed when the link can't be read, so the result still has 32 characters.
    std::string identity = "unknown";
    if (!ec) {
        const auto size = std::filesystem::file_size(self, ec);
        const auto time = std::filesystem::last_write_time(self, ec).time_since_epoch().count();
        if (!ec) identity = fmt::format("{}:{}:{}", self.filename().string(), size, time);
    }
    facts.buildGuid = Digest(identity);
    return facts;
}

bool PlatformFacts::CopyToClipboard(const std::string& text) {
    // SDL's clipboard belongs to its video subsystem, so that must be up first.
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    return SDL_SetClipboardText(text.c_str()) == 0;
}

}  // namespace Kesto_common::Cheats::Panels::General
