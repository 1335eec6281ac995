#pragma once
// The renderer a window draws with: the accelerated one, vsynced, when a GPU draws it. Where OpenGL is itself a
// software rasteriser (Mesa's llvmpipe, softpipe or swrast: a machine or virtual display without a GPU), SDL's own
// software renderer draws the same frame straight into the window's surface, which goes to the display as it is
// (not through a GL texture), and keeps to the display's rate by SDL's simulated vsync. On a machine with no GPU
// device at all GL is not even asked. A renderer named by SDL_RENDER_DRIVER is taken as SDL takes it. The bare program of the benchmarks makes its window's
// renderer here too, so both sides draw alike.
#include <SDL.h>

#include <string>

namespace engine {

class WindowRenderer {
public:
    // A renderer for `window`, or nullptr with SDL's error; `why` says which one and why, for the log.
    static SDL_Renderer* Create(SDL_Window* window, std::string& why);
    // Whether an OpenGL renderer string (GL_RENDERER) names a rasteriser that runs on the CPU.
    static bool SoftwareGl(const char* glRenderer);
};

}  // namespace engine
