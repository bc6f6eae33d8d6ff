#include "support/VirtualCallFloor.h"

#include <benchmark/benchmark.h>

namespace bench {

namespace {

struct AddOne final : Callee {
  int Call(int x) const override { return x + 1; }
};

}  // namespace

#if defined(__clang__)
// clang has no per-function optimisation switches; in a file of its own and
// out of line it cannot see the target.
#define SPA_FLOOR_LOOP [[gnu::noinline]]
#else
#define SPA_FLOOR_LOOP [[gnu::noipa, gnu::optimize("no-devirtualize-speculatively", "no-devirtualize")]]
#endif
SPA_FLOOR_LOOP int CallLoop(const Callee& callee, int calls) {
  int acc = 0;
  for (int i = 0; i < calls; ++i) acc = callee.Call(acc);
  return acc;
}

const Callee& AddOneCallee() {
  static const AddOne callee;
  return callee;
}

double VirtualCallNanos() {
  static const double nanos = [] {
    const Callee* volatile callee = &AddOneCallee();
    constexpr int kCalls = 2'000'000;
    double best = 1e30;
    for (int round = 0; round < 9; ++round) {
      const auto t0 = std::chrono::steady_clock::now();
      const int acc = CallLoop(*callee, kCalls);
      const auto t1 = std::chrono::steady_clock::now();
      benchmark::DoNotOptimize(acc);
      best = std::min(best, std::chrono::duration<double, std::nano>(t1 - t0).count() / kCalls);
    }
    return best;
  }();
  return nanos;
}

}  // namespace bench
