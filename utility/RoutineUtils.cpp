#include "utility/RoutineUtils.h"

#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/runtime/Time.h"

namespace Utility {
namespace {

// How close to a whole number of ticks a time may be and still count as it:
// 3.0f / 0.1f is 29.99999955 in double, 0.3f / 0.1f is 3.0000000745.
constexpr double kTickTolerance = 1e-4;

void Call(const std::function<void()>& f) {
  if (f) f();
}

}  // namespace

engine::Routine RoutineUtils::StartWaiting(float time, std::function<void()> doneCallback) {
  // A NaN wait would never come due.
  co_await engine::WaitSeconds(std::isnan(time) ? 0.0f : time);
  Call(doneCallback);
}

engine::Routine RoutineUtils::StartWaiting(float time, std::function<void()> doneCallback, float increment,
                                           std::function<void(float)> incrementCallback, bool countUp) {
  if (!(time > 0.0f)) {
    Call(doneCallback);
    co_return;
  }
  const double total = time;
  const double step = increment > 0.0f ? static_cast<double>(increment) : total;
  const double exact = total / step;
  const double rounded = std::round(exact);
  const bool landsOnTime = std::abs(exact - rounded) <= kTickTolerance;
  const double ticks = landsOnTime ? std::max(1.0, rounded) : std::ceil(exact);

  const double start = engine::Time::time();
  for (double k = 1.0; k <= ticks; k += 1.0) {
    const double due = start + k * step;
    co_await engine::WaitSeconds(static_cast<float>(due - engine::Time::time()));
    const bool last = k == ticks;
    const double elapsed = last && landsOnTime ? total : k * step;
    if (incrementCallback) incrementCallback(static_cast<float>(countUp ? elapsed : total - elapsed));
  }
  Call(doneCallback);
}

}  // namespace Utility
