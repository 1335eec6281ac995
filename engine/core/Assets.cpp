#include "engine/core/Assets.h"

#include <filesystem>

namespace engine {
namespace {
std::string& RootRef() {
    // Next to the executable (an installed game), else the source tree (a build), else the working folder.
    static std::string root = [] {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (!ec && fs::is_directory(exe.parent_path() / "assets", ec)) return (exe.parent_path() / "assets").string();
#ifdef HH_SOURCE_DIR
        if (fs::is_directory(HH_SOURCE_DIR "/assets", ec)) return std::string(HH_SOURCE_DIR "/assets");
#endif
        return std::string("assets");
    }();
    return root;
}
}  // namespace

const std::string& Assets::Root() { return RootRef(); }
void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }
std::string Assets::PathOf(const std::string& relative) { return RootRef() + "/" + relative; }

}  // namespace engine
