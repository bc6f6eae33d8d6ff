#pragma once
// The best of 25 rounds of 2000 passes, in nanoseconds per pass: for
// benches that time a frame-sized pass against a floor pass by hand, where
// the fastest round is the one least disturbed by a busy machine.

#include <algorithm>
#include <chrono>

namespace bench {

template <class Pass>
double BestNanosPerPass(Pass&& pass) {
  double best = 1e30;
  for (int round = 0; round < 25; ++round) {
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 2000; ++i) pass();
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / 2000.0);
  }
  return best;
}

}  // namespace bench
