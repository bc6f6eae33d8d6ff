#pragma once
// The floor of one virtual call, for benches that state their cost in such
// calls: a loop kept out of line, whose target the compiler cannot see or
// guess, so each iteration is a real indirect call (a speculatively
// devirtualised loop would be a load and an add, a fraction of a call).

#include <algorithm>
#include <chrono>

namespace bench {

struct Callee {
  virtual ~Callee() = default;
  virtual int Call(int x) const = 0;
};

// `calls` calls of callee.Call, each fed the result of the last.
int CallLoop(const Callee& callee, int calls);

// Nanoseconds of one call: the best of several timed loops.
double VirtualCallNanos();

// A callee whose body the loop cannot see.
const Callee& AddOneCallee();

}  // namespace bench
