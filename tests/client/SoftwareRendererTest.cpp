// A CPU rasterizer is told apart from a GPU by the driver's GL_RENDERER
// string; a GPU driver built on LLVM (radeonsi) is not one.

#include <gtest/gtest.h>

#include "app/render/SoftwareRenderer.h"

namespace {

TEST(SoftwareRenderer, IsToldApartFromAGpuByTheRendererString) {
  struct Case {
    const char* renderer;
    bool software;
  };
  for (const Case c : {Case{"llvmpipe (LLVM 15.0.6, 256 bits)", true},
                       Case{"softpipe", true},
                       Case{"Software Rasterizer", true},
                       Case{"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
                       Case{"AMD Radeon RX 580 Series (polaris10, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
                       Case{"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                       Case{"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
                       Case{"", false}}) {
    EXPECT_EQ(App::IsSoftwareRenderer(c.renderer), c.software) << c.renderer;
  }
}

}  // namespace
