#include "engine/backend/WindowRenderer.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace engine {
namespace {

constexpr unsigned GL_RENDERER_NAME = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

int DriverIndex(const char* name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && !std::strcmp(info.name, name)) return i;
    }
    return -1;
}

// Whether the machine has no GPU device at all (Linux: no DRM node, no NVIDIA device), so OpenGL could only be a
// software rasteriser: then asking GL first would only cost its start.
bool NoGpu() {
#if defined(__linux__)
    std::error_code ec;
    for (const char* device : {"/dev/dri", "/dev/nvidia0", "/dev/dxg"})
        if (std::filesystem::exists(device, ec)) return false;
    return true;
#else
    return false;
#endif
}

SDL_Renderer* Software(SDL_Window* window) {
    // Left to itself, SDL shows a window's surface through a GL texture where it can: the frame would go through
    // GL after all. The display's own framebuffer takes it as it is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, DriverIndex("software"), SDL_RENDERER_PRESENTVSYNC);
}

}  // namespace

bool WindowRenderer::SoftwareGl(const char* glRenderer) {
    if (!glRenderer) return false;
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (std::strstr(glRenderer, cpu)) return true;
    return false;
}

SDL_Renderer* WindowRenderer::Create(SDL_Window* window, std::string& why) {
    if (NoGpu() && DriverIndex("software") >= 0 && !SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        if (SDL_Renderer* renderer = Software(window)) {
            why = "software (no GPU on this machine)";
            return renderer;
        }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name && !std::strncmp(info.name, "opengl", 6)) {
        // The renderer's context is current: ask GL who draws.
        const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* gl = getString ? reinterpret_cast<const char*>(getString(GL_RENDERER_NAME)) : nullptr;
        const std::string glName = gl ? gl : "";
        if (SoftwareGl(gl) && DriverIndex("software") >= 0) {
            SDL_DestroyRenderer(renderer);
            renderer = Software(window);
            if (renderer) {
                why = "software (OpenGL here is " + glName + ", which draws on the CPU too)";
                return renderer;
            }
        } else {
            why = std::string(info.name) + " (" + glName + ")";
            return renderer;
        }
    }
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && info.name) why = info.name;
    return renderer;
}

}  // namespace engine
