#include "app/render/FrameStats.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace App {
namespace {

const auto gProgramStart = std::chrono::steady_clock::now();

double SteadyMsSinceProgramStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gProgramStart).count();
}

// The process's start from /proc/self/stat (field 22, clock ticks after
// boot), measured against CLOCK_BOOTTIME; negative when unreadable.
double KernelMsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const std::size_t close = text.rfind(')');  // the command name may hold spaces
  if (close == std::string::npos) return -1.0;
  std::istringstream fields(text.substr(close + 2));
  std::string field;
  // Field 3 (state) comes first here; starttime is field 22.
  for (int i = 3; i < 22 && fields >> field; ++i) {
  }
  unsigned long long ticks = 0;
  if (!(fields >> ticks)) return -1.0;
  const long hz = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (hz <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1.0;
  const double nowMs = static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(ticks) * 1000.0 / static_cast<double>(hz);
}

}  // namespace

FrameStats::FrameStats() { intervalsMs_.reserve(1 << 16); }

double FrameStats::MillisecondsSinceProcessStart() {
  const double kernel = KernelMsSinceStart();
  const double program = SteadyMsSinceProgramStart();
  // The kernel counts in ticks (10 ms); never report less than we saw ourselves.
  return kernel >= program ? kernel : program;
}

void FrameStats::FramePresented() {
  const double now = SteadyMsSinceProgramStart();
  if (frames_ == 0) {
    firstFrameMs_ = MillisecondsSinceProcessStart();
  } else {
    intervalsMs_.push_back(now - lastMs_);
  }
  lastMs_ = now;
  ++frames_;
}

double FrameStats::Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0.0;
  const double clamped = std::clamp(q, 0.0, 1.0);
  auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(samples.size())));
  rank = std::clamp<std::size_t>(rank, 1, samples.size());
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank - 1), samples.end());
  return samples[rank - 1];
}

std::string FrameStats::Summary() const {
  char text[256];
  std::snprintf(text, sizeof text, "frames %lld\nfirst frame ms %.1f\nframe ms median %.2f p99 %.2f\n",
                static_cast<long long>(frames_), firstFrameMs_ < 0.0 ? 0.0 : firstFrameMs_,
                Quantile(intervalsMs_, 0.5), Quantile(intervalsMs_, 0.99));
  return text;
}

}  // namespace App
