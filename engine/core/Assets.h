#pragma once
// Where the shipped assets live (the folder holding scenes/, art/, sounds/, l10n/, settings/).
#include <string>

namespace engine {

struct Assets {
    static const std::string& Root();
    static void SetRoot(std::string root);
    // Root() + "/" + relative, for a path under assets/.
    static std::string PathOf(const std::string& relative);
};

}  // namespace engine
