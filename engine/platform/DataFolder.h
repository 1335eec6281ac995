#pragma once
// The app's persistent data folder: whole-file text reads and writes in a folder that outlives the run.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DataFolder {
public:
    // The folder is created on the first write.
    explicit DataFolder(std::filesystem::path root);

    // $XDG_DATA_HOME/hollowhouse, else ~/.local/share/hollowhouse (a relative XDG_DATA_HOME is ignored, as the
    // XDG rules say). The command line's --data-dir replaces it.
    static std::filesystem::path DefaultPath();
    // The same rule for given values (either may be null).
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);

    const std::filesystem::path& Path() const { return root; }
    // A relative name lies inside the folder; an absolute one is taken as it is.
    std::filesystem::path Resolve(const std::filesystem::path& name) const;

    bool Exists(const std::filesystem::path& name) const;
    // The whole file; nothing when it is missing or cannot be read.
    std::optional<std::string> ReadText(const std::filesystem::path& name) const;
    // Replaces the whole file atomically (a temporary file renamed over it): a reader never sees half a file and
    // a crash leaves either the old or the new content. False, with an error line, when it cannot be written.
    bool WriteText(const std::filesystem::path& name, std::string_view text) const;
    // The same without the error line: false with the reason in `error`. Safe on any thread.
    bool TryWriteText(const std::filesystem::path& name, std::string_view text, std::string& error) const;
    bool Remove(const std::filesystem::path& name) const;

    // Files written whole or removed through any data folder since the start (any thread); where the folder must be
    // copied to lasting storage (a browser's IndexedDB), a change of this count asks for a copy.
    static std::uint64_t Changes();

private:
    std::filesystem::path root;
};

}  // namespace engine
