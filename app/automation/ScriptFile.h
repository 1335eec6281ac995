#pragma once
// Reading an automation script from its file (a regular one), or from standard input for "-", up to a size limit.
#include <cstddef>
#include <optional>
#include <string>

struct ScriptFile {
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;  // the longest script read, in bytes (1 MiB)

    // The whole script; nothing, with a one-line reason, when it is missing, a folder, a device, unreadable or too
    // long. The reason names the file and the fault, never what the file holds.
    static std::optional<std::string> Read(const std::string& path, std::string& error);
};
