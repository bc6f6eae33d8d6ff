#pragma once
// Whether the pixels are drawn by the CPU. Such a driver pays for every
// sample and every full-screen pass by the pixel, so the window and the
// renderer choose their cheaper ways on it (no multisampling, EdgeSmoothing).

#include <string_view>

namespace App {

// True when `glRenderer` (the driver's GL_RENDERER string, for example
// "llvmpipe (LLVM 15.0.6, 256 bits)") names a CPU rasterizer: Mesa's
// llvmpipe, softpipe and swrast, also under a layered driver such as zink.
bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace App
