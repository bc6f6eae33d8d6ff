// Any text as a tap script. Parsing must never crash; an accepted script has
// finite, non-negative times that never go backwards and points on the screen.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "debug/TapScript.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Debug::TapScript script;
  std::string error;
  if (!Debug::TapScript::Parse("fuzz.txt", text, script, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // every message names the file and line
    return 0;
  }
  float previous = 0.0f;
  for (const Debug::TapInstruction& tap : script.Instructions()) {
    if (!std::isfinite(tap.time) || tap.time < previous) std::abort();
    previous = tap.time;
    if (tap.byName) {
      if (tap.objectName.empty()) std::abort();
    } else if (!(tap.topLeftPixels.x >= 0.0f && tap.topLeftPixels.x <= 1080.0f && tap.topLeftPixels.y >= 0.0f &&
                 tap.topLeftPixels.y <= 1920.0f)) {
      std::abort();
    }
  }
  return 0;
}
