#include "app/automation/ScriptFile.h"

#include "engine/platform/NamedFile.h"

#include <iostream>

namespace {

// Reads at most one byte past the limit, so that an endless source (a device, a pipe) ends the read too.
std::optional<std::string> ReadLimited(std::istream& in, const std::string& shown, std::string& error) {
    std::string text;
    char buffer[64 * 1024];
    while (in && text.size() <= ScriptFile::MAX_BYTES) {
        in.read(buffer, sizeof buffer);
        // The last read is usually short and sets the fail bit, so gcount tells how many bytes
        // really arrived.
        text.append(buffer, static_cast<std::size_t>(in.gcount()));
    }
    if (text.size() > ScriptFile::MAX_BYTES) {
        error = "the script " + shown + " is longer than " + std::to_string(ScriptFile::MAX_BYTES) + " bytes";
        return std::nullopt;
    }
    // Reaching the end sets eof and fail but not bad, so only a real read error ends up here.
    if (in.bad()) {
        error = "cannot read the script " + shown;
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::optional<std::string> ScriptFile::Read(const std::string& path, std::string& error) {
    if (path == "-") return ReadLimited(std::cin, "on standard input", error);
    std::string fault;
    auto text = engine::NamedFile::Read(path, fault, MAX_BYTES);
    if (!text) error = "cannot read the script \"" + path + "\": " + fault;
    return text;
}
