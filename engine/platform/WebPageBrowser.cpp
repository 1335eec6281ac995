// The browser's side of the page: a page function is called through one fixed dispatcher of the page
// (HollowHouseBridge.dispatch in web/bridge.js) with the function's name as a UTF-8 text, never by building script
// text; and the page calls back through the exported function hh_page_call(method, text), text null for none, at
// any time: calls before the game has made its page wait for it.
// Only browser builds compile this file's body.
#ifdef __EMSCRIPTEN__
#include "engine/platform/WebPage.h"

#include "engine/log/Log.h"

#include <emscripten.h>

#include <string>

// clang-format off
EM_JS(void, hh_call_page_function, (const char* name), {
    const bridge = globalThis.HollowHouseBridge;
    if (bridge && typeof bridge.dispatch === "function") bridge.dispatch(UTF8ToString(name));
});
// clang-format on

namespace engine {

void CallBrowserPage(std::string_view name) {
    const std::string text(name);
    hh_call_page_function(text.c_str());
}

}  // namespace engine

extern "C" EMSCRIPTEN_KEEPALIVE void hh_page_call(const char* method, const char* text) {
    if (!method) {
        engine::Log::Info("WebPage: a page call without a method name is dropped");
        return;
    }
    engine::WebPage::PostToCurrent({method, text ? std::optional<std::string>(text) : std::nullopt, true});
}
#endif
