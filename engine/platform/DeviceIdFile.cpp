/*
 * Loads the stored identifier if it passes the format check, and otherwise draws a new one and
 * tries to store it.
 */
#include "engine/platform/DeviceIdFile.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <random>

namespace engine {

std::string DeviceIdFile::Generate() {
    static constexpr char HEX[] = "0123456789abcdef";
    std::random_device source;
    std::string id;
    id.reserve(32);
    // Four 32-bit words of eight hex digits each make the 32 characters; the lowest four bits of a
    // word come first, so 0x1234abcd is appended as "dcba4321".
    for (int word = 0; word < 4; ++word) {
        std::uint32_t bits = source();
        for (int nibble = 0; nibble < 8; ++nibble, bits >>= 4) id.push_back(HEX[bits & 0xf]);
    }
    return id;
}

bool DeviceIdFile::IsWellFormed(std::string_view id) {
    return id.size() == 32 &&
           std::all_of(id.begin(), id.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string DeviceIdFile::LoadOrCreate(const DataFolder& folder) {
    if (auto stored = folder.ReadText(FILE_NAME)) {
        // Drops the newline that saving adds, which would otherwise fail the length check.
        while (!stored->empty() && (stored->back() == '\n' || stored->back() == '\r' || stored->back() == ' '))
            stored->pop_back();
        if (IsWellFormed(*stored)) return *stored;
    }
    std::string id = Generate();
    if (!folder.WriteText(FILE_NAME, id + "\n"))
        Log::Error("Device id could not be stored; another one will be drawn next run");
    return id;
}

}  // namespace engine
