#pragma once
// The browser page as the game's screen. The canvas fills the page's window at the device's pixel ratio and
// follows its resizes and rotations; the safe area (notches, rounded corners) comes from the page's CSS
// env(safe-area-inset-*); and sound waits for the player's first touch, click or key, since a browser keeps a page
// silent until then (a sound device opened earlier only earns a console warning). Web build only; Presentation
// asks it once per frame, before it reads the window's events.
#include <SDL.h>

namespace engine {

struct PageScreen {
    // Sizes `window` to the page when the page's size or rotation changed since the last call (and on the first);
    // with `followSafeArea` the page's safe area becomes the screen's (off when the command line set one).
    static void Follow(SDL_Window* window, SDL_Renderer* renderer, bool followSafeArea);
    // Whether the page has had the player's first touch, click or key.
    static bool HadGesture();
};

}  // namespace engine
