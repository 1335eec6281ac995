/*
 * Holds the one screen description that the whole program shares, with usable defaults until a
 * platform or test sets it.
 */
#include "engine/render/Screen.h"

namespace engine {
namespace {
struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 96;
    Rect safe;
};
ScreenState& State() {
    static ScreenState s;
    return s;
}
}  // namespace

int Screen::Width() { return State().width; }
int Screen::Height() { return State().height; }
float Screen::Dpi() { return State().dpi; }
Rect Screen::SafeArea() {
    const auto& s = State();
    // An empty area stands for the whole screen, worked out on reading so that it follows later
    // resizes: {0, 0, 1280, 720} by default.
    if (s.safe.width <= 0 || s.safe.height <= 0) return {0, 0, static_cast<float>(s.width), static_cast<float>(s.height)};
    return s.safe;
}
void Screen::Set(int width, int height, float dpi) {
    State().width = width;
    State().height = height;
    State().dpi = dpi;
}
void Screen::SetSafeArea(Rect area) { State().safe = area; }

}  // namespace engine
