/*
 * Searches the driver's string for four rasterizer names, case-sensitively and at any position in
 * it.
 */
#include "app/render/SoftwareRenderer.h"

namespace App {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  for (const std::string_view name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    if (glRenderer.find(name) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace App
