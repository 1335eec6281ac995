// The browser's twin of ReachabilityInterfaces.cpp: the page's online state. The first look installs listeners of
// the browser's online and offline events, which keep that state; navigator.onLine gives it until the first event.
#include "engine/platform/Reachability.h"

#include <emscripten.h>

// clang-format off
EM_JS(int, hh_page_online, (), {
    if (Module.hhOnline === undefined) {
        Module.hhOnline = navigator.onLine !== false;
        addEventListener("online", () => { Module.hhOnline = true; });
        addEventListener("offline", () => { Module.hhOnline = false; });
    }
    return Module.hhOnline ? 1 : 0;
});
// clang-format on

namespace engine {

bool Reachability::AnyNonLoopbackInterfaceUp() { return hh_page_online() != 0; }

}  // namespace engine
