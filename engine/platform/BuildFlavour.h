#pragma once
// Whether this is a developer (debug) build: developer toggles such as the banner key and the tool bar answer to it.
// A build without NDEBUG is one; testers turn it on in any build with --debug-build.
namespace engine {

struct BuildFlavour {
    static bool IsDebug();
    static void SetDebug(bool debug);
};

}  // namespace engine
