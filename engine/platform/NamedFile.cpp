/*
 * Checks a path's type and size before opening it, then reads in chunks while counting again, so
 * each refusal leaves its reason in `fault`.
 */
#include "engine/platform/NamedFile.h"

#include <fstream>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> NamedFile::Read(const fs::path& path, std::string& fault, std::size_t maxBytes) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    // Tested before `ec`, which a missing file may set too.
    if (status.type() == fs::file_type::not_found) {
        fault = "it does not exist";
        return std::nullopt;
    }
    if (status.type() == fs::file_type::directory) {
        fault = "it is a folder";
        return std::nullopt;
    }
    if (ec || status.type() != fs::file_type::regular) {
        fault = ec ? "it cannot be read" : "it is not a regular file";
        return std::nullopt;
    }
    const std::string tooLong = "it is longer than " + std::to_string(maxBytes) + " bytes";
    // A failed file_size returns the largest value, so `!ec` keeps that from passing as too long.
    if (fs::file_size(path, ec) > maxBytes && !ec) {
        fault = tooLong;
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        fault = "it cannot be read";
        return std::nullopt;
    }
    // At most one byte past the limit, should the file have grown since it was measured.
    std::string text;
    char buffer[64 * 1024];
    while (in && text.size() <= maxBytes) {
        in.read(buffer, sizeof buffer);
        // The last read usually falls short, yet gcount still counts its bytes: 70000 bytes arrive
        // as 65536, then 4464.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > maxBytes) {
        fault = tooLong;
        return std::nullopt;
    }
    // Reaching the end sets only eof and fail, not bad.
    if (in.bad()) {
        fault = "it cannot be read";
        return std::nullopt;
    }
    return text;
}

}  // namespace engine
