#include "engine/core/Assets.h"

#include <filesystem>

namespace engine {
namespace {
std::string& RootRef() {
    static std::string root = [] {
#ifdef HH_SOURCE_DIR
        if (std::filesystem::exists(HH_SOURCE_DIR "/assets")) return std::string(HH_SOURCE_DIR "/assets");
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
