#include "engine/platform/PageScreenBrowser.h"

#include "engine/render/Screen.h"

#include <emscripten.h>

#include <algorithm>

// clang-format off
// Listeners of the page, made on the first call: resizes and rotations mark the page changed; the first touch,
// click or key is noted. A hidden probe element carries the safe area's insets as its padding.
EM_JS(void, hh_page_listen, (), {
    if (Module.hhPage) return;
    const page = Module.hhPage = { changed: true, gesture: false, probe: null };
    const changed = () => { page.changed = true; };
    addEventListener("resize", changed);
    addEventListener("orientationchange", changed);
    if (window.visualViewport) visualViewport.addEventListener("resize", changed);
    const gesture = () => { page.gesture = true; };
    for (const kind of ["pointerdown", "touchend", "mousedown", "keydown"])
        addEventListener(kind, gesture, { capture: true, passive: true });
    const probe = document.createElement("div");
    probe.style.cssText = "position:fixed;left:0;top:0;width:0;height:0;visibility:hidden;pointer-events:none;" +
        "padding:env(safe-area-inset-top,0px) env(safe-area-inset-right,0px) env(safe-area-inset-bottom,0px) " +
        "env(safe-area-inset-left,0px)";
    document.body.appendChild(probe);
    page.probe = probe;
});

// 1 when the page changed since the last call, with its size in CSS pixels and its insets (top, right, bottom,
// left, CSS pixels) in `out`; 0 otherwise.
EM_JS(int, hh_page_take_change, (double* out), {
    const page = Module.hhPage;
    if (!page.changed) return 0;
    page.changed = false;
    const style = getComputedStyle(page.probe);
    const values = [innerWidth, innerHeight, parseFloat(style.paddingTop) || 0, parseFloat(style.paddingRight) || 0,
                    parseFloat(style.paddingBottom) || 0, parseFloat(style.paddingLeft) || 0];
    for (let i = 0; i < values.length; ++i) HEAPF64[(out >> 3) + i] = values[i];
    return 1;
});

EM_JS(int, hh_page_had_gesture, (), {
    const page = Module.hhPage;
    const active = navigator.userActivation && navigator.userActivation.hasBeenActive;
    return (page && page.gesture) || active ? 1 : 0;
});
// clang-format on

namespace engine {

void PageScreen::Follow(SDL_Window* window, SDL_Renderer* renderer, bool followSafeArea) {
    hh_page_listen();
    double page[6] = {};
    if (!window || !hh_page_take_change(page)) return;
    const int width = std::max(1, static_cast<int>(page[0])), height = std::max(1, static_cast<int>(page[1]));
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // SDL gives the canvas the device's pixel ratio itself (a high-dpi window) and reports the new size.
    if (w != width || h != height) SDL_SetWindowSize(window, width, height);
    if (!followSafeArea) return;
    int pw = width, ph = height;
    if (renderer) SDL_GetRendererOutputSize(renderer, &pw, &ph);
    const double scale = static_cast<double>(pw) / width;
    const float top = static_cast<float>(page[2] * scale), right = static_cast<float>(page[3] * scale);
    const float bottom = static_cast<float>(page[4] * scale), left = static_cast<float>(page[5] * scale);
    if (top <= 0 && right <= 0 && bottom <= 0 && left <= 0) {
        Screen::SetSafeArea({});
        return;
    }
    // The screen's safe area has its origin at the bottom left.
    Screen::SetSafeArea({left, bottom, std::max(1.0f, static_cast<float>(pw) - left - right),
                         std::max(1.0f, static_cast<float>(ph) - top - bottom)});
}

bool PageScreen::HadGesture() {
    hh_page_listen();
    return hh_page_had_gesture() != 0;
}

}  // namespace engine
