#pragma once
// Reading a file the user named (on the command line or in a script): it must be a regular file, symlinks
// followed, of at most a given size. A device, a pipe, a folder or a huge file is refused with a short reason
// before or while reading, so that a wrong name can never hang the program or fill its memory. The reason names
// the fault, never the file's content.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct NamedFile {
    static constexpr std::size_t MAX_BYTES = 1024 * 1024;  // the default limit (1 MiB)

    // The whole file; nothing, with *fault set to a reason such as "it is a folder" or "it is longer than 1048576
    // bytes", when it is missing, not a regular file, unreadable or longer than `maxBytes`.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& fault,
                                           std::size_t maxBytes = MAX_BYTES);
};

}  // namespace engine
