// The browser's twin of UrlLaunch.cpp: an allowed address opens in a new tab, with no way back to this page
// (noopener). A page blocked by the browser's pop-up rule is a launch that did not start.
#include "engine/platform/UrlOpener.h"

#include "engine/log/Log.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, hh_open_tab, (const char* address), {
    try {
        // With noopener the browser gives no window back even when it opened one; only a throw is a refusal.
        window.open(UTF8ToString(address), "_blank", "noopener,noreferrer");
        return 1;
    } catch (e) {
        return 0;
    }
});
// clang-format on

namespace engine {

UrlOpener::~UrlOpener() = default;

bool UrlOpener::Spawn(const std::string& address) {
    if (hh_open_tab(address.c_str())) return true;
    Log::Error("Could not open '{}': the browser refused a new tab", address);
    return false;
}

void UrlOpener::ReapFinished() {}

}  // namespace engine
