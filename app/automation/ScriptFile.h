#pragma once
// Reading an automation script from its file, or from standard input for "-", up to a size limit.
#include <cstddef>
#include <optional>
#include <string>

struct ScriptFile {
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;  // the longest script read, in bytes (1 MiB)

    // The whole script; nothing, with a one-line reason, when it is missing, a folder, unreadable or too long.
    static std::optional<std::string> Read(const std::string& path, std::string& error);
};
