#pragma once
// Opens an address with the system: only http, https and store-page addresses ("market:", "itms-apps:"), handed
// to xdg-open as one argument of a process started without a shell (in a browser: a new tab). Tests put in a
// launcher that records.
#include <functional>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace engine {

class UrlOpener {
public:
    using Launcher = std::function<bool(const std::string& address)>;

    UrlOpener() = default;
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    // False, without starting anything, for an address that is not allowed or when nothing could be started.
    bool Open(std::string_view address);
    // Replaces the system launch (nullptr restores it).
    void SetLauncher(Launcher launcher) { this->launcher = std::move(launcher); }

    static bool IsAllowed(std::string_view address);

private:
    bool Spawn(const std::string& address);
    void ReapFinished();

    Launcher launcher;
    std::vector<pid_t> launched;  // started viewers not yet reaped
};

}  // namespace engine
