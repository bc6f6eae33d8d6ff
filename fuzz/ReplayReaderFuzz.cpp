// Any text as a replay. Reading must never crash; a replay that is accepted
// is written out and read back to the same text, with its frames in order.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "debug/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  Debug::Replay replay;
  std::string error;
  if (!Debug::Replay::Parse("fuzz.txt", text, replay, error)) {
    if (error.rfind("fuzz.txt:", 0) != 0) std::abort();  // every message names the file and line
    return 0;
  }
  std::int64_t previous = 0;
  for (const Debug::ReplayEvent& ev : replay.events) {
    if (ev.frame < 1 || ev.frame < previous) std::abort();
    previous = ev.frame;
  }
  const std::string written = replay.Format();
  Debug::Replay back;
  if (!Debug::Replay::Parse("fuzz.txt", written, back, error)) std::abort();
  if (back.Format() != written) std::abort();
  return 0;
}
