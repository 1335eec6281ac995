// How UrlOpener hands an allowed address to the system: xdg-open, started without a shell, its standard input
// closed, reaped once it ends. The browser's twin is UrlLaunchBrowser.cpp.
#include "engine/platform/UrlOpener.h"

#include "engine/log/Log.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

UrlOpener::~UrlOpener() { ReapFinished(); }

bool UrlOpener::Spawn(const std::string& address) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) {
        Log::Error("Could not open '{}': xdg-open did not start", address);
        return false;
    }
    launched.push_back(pid);
    return true;
}

void UrlOpener::ReapFinished() {
    std::erase_if(launched, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace engine
