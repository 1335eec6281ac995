#include "engine/backend/WindowRenderer.h"

#include <gtest/gtest.h>

using engine::WindowRenderer;

// Only a rasteriser that runs on the CPU is passed over for SDL's software renderer; a GPU's driver, a virtual
// machine's GPU and a missing answer keep the accelerated one.
TEST(WindowRenderer, OpenGlThatDrawsOnTheCpuIsToldApart) {
    const struct {
        const char* gl;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa X11 swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"NVIDIA GeForce RTX 3060/PCIe/SSE2", false},
        {"SVGA3D; build: RELEASE;  LLVM;", false},
        {"", false},
        {nullptr, false},
    };
    for (const auto& c : cases) EXPECT_EQ(WindowRenderer::SoftwareGl(c.gl), c.software) << (c.gl ? c.gl : "(none)");
}
