#pragma once
// Drives the real runtime frame for headless tests.
#include "engine/frame/Runtime.h"

namespace testing_support {

constexpr float kFrame = 1.0f / 60.0f;

inline void RunFrames(int count, float dt = kFrame) {
  for (int i = 0; i < count; ++i) engine::Runtime::Get().RunFrame(dt);
}

// Runs frames until `done()` holds or `maxFrames` have run; returns the frames run.
template <class Predicate>
int RunFramesUntil(Predicate done, int maxFrames, float dt = kFrame) {
  int n = 0;
  while (n < maxFrames && !done()) {
    engine::Runtime::Get().RunFrame(dt);
    ++n;
  }
  return n;
}

}  // namespace testing_support
