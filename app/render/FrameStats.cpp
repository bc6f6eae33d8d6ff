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

// Set while static objects are initialised, so it misses the loading that came before; the
// kernel's start time covers that.
const auto gProgramStart = std::chrono::steady_clock::now();

double SteadyMsSinceProgramStart() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - gProgramStart).count();
}

// Every thread of the process: on the software rasterizer most of a frame's
// work is done by its threads, not by the main one.
double ProcessCpuMs() {
  timespec cpu{};
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpu) != 0) return 0.0;
  return static_cast<double>(cpu.tv_sec) * 1000.0 + static_cast<double>(cpu.tv_nsec) / 1e6;
}

// The process's start from /proc/self/stat (field 22, clock ticks after
// boot), measured against CLOCK_BOOTTIME; negative when unreadable.
double KernelMsSinceStart() {
  std::ifstream stat("/proc/self/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The name may also hold a closing parenthesis, so the last one is searched for.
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
  // At 100 ticks a second, a start at tick 5000 is 50000 ms after boot; if the clock now reads
  // 50.25 s, the result is 250 ms.
  return nowMs - static_cast<double>(ticks) * 1000.0 / static_cast<double>(hz);
}

}  // namespace

FrameStats::FrameStats() : ring_(kWindow) {}

double FrameStats::MillisecondsSinceProcessStart() {
  const double kernel = KernelMsSinceStart();
  // An unreadable start time comes back negative and loses this comparison, so it needs no case of
  // its own.
  const double program = SteadyMsSinceProgramStart();
  // The kernel counts in ticks (10 ms); never report less than we saw ourselves.
  return kernel >= program ? kernel : program;
}

void FrameStats::FrameShown(const DrawCounts& scene, const DrawCounts& ui, const FrameParts& parts) {
  if (frames_ == 0) firstFrameMs_ = MillisecondsSinceProcessStart();
  FrameShownAt(SteadyMsSinceProgramStart(), ProcessCpuMs(), scene, ui, parts);
}

void FrameStats::FrameShownAt(double wallMs, double cpuMs, const DrawCounts& scene, const DrawCounts& ui,
                              const FrameParts& parts) {
  ++frames_;
  if (frames_ == 1) {
    // The first frame has no interval before it, and its CPU time is the start-up's.
    firstWallMs_ = wallMs;
  } else {
    if (!settled_ && wallMs - firstWallMs_ >= kSettleSeconds * 1000.0) {
      // This frame still belongs to the start-up; the figures begin after it.
      settled_ = true;
      kept_ = 0;
      next_ = 0;
    } else {
      ring_[next_] = Sample{wallMs - lastWallMs_, cpuMs - lastCpuMs_, scene, ui, parts};
      next_ = (next_ + 1) % kWindow;
      kept_ = std::min(kept_ + 1, kWindow);
    }
  }
  lastWallMs_ = wallMs;
  lastCpuMs_ = cpuMs;
}

double FrameStats::Quantile(std::vector<double> samples, double q) {
  if (samples.empty()) return 0.0;
  const double clamped = std::clamp(q, 0.0, 1.0);
  // Nearest rank, counted from 1: of 150 samples, 0.99 gives 148.5, so rank 149 and index 148. A q
  // of 0 would give rank 0, which the clamp raises to 1.
  auto rank = static_cast<std::size_t>(std::ceil(clamped * static_cast<double>(samples.size())));
  rank = std::clamp<std::size_t>(rank, 1, samples.size());
  // Only the wanted rank is put in its place, which is cheaper than a full sort. The samples are a
  // copy, so the caller's order survives.
  std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(rank - 1), samples.end());
  return samples[rank - 1];
}

std::string FrameStats::Summary() const {
  // The kept samples are the ring's first kept_ slots until it wraps, then all of it.
  const auto kept = [this](auto field) {
    std::vector<double> values;
    values.reserve(kept_);
    for (std::size_t i = 0; i < kept_; ++i) values.push_back(static_cast<double>(field(ring_[i])));
    return values;
  };
  const auto median = [&](auto field) { return Quantile(kept(field), 0.5); };
  double wallMs = 0.0, cpuMs = 0.0;
  for (std::size_t i = 0; i < kept_; ++i) {
    wallMs += ring_[i].intervalMs;
    cpuMs += ring_[i].cpuMs;
  }
  const std::vector<double> intervals = kept([](const Sample& s) { return s.intervalMs; });
  const double n = static_cast<double>(kept_);
  char text[256];
  std::snprintf(text, sizeof text,
                "frames %lld\nfirst frame ms %.1f\nframe ms median %.2f p99 %.2f\n"
                "cpu ms per frame %.2f frames per second %.1f\n",
                static_cast<long long>(frames_), firstFrameMs_ < 0.0 ? 0.0 : firstFrameMs_, Quantile(intervals, 0.5),
                Quantile(intervals, 0.99), kept_ > 0 ? cpuMs / n : 0.0, wallMs > 0.0 ? n * 1000.0 / wallMs : 0.0);
  std::string summary = text;
  if (kept_ == 0) return summary;
  std::snprintf(text, sizeof text, "frame parts ms median game %.2f scene %.2f ui %.2f finish %.2f present %.2f\n",
                median([](const Sample& s) { return s.parts.gameMs; }),
                median([](const Sample& s) { return s.parts.sceneMs; }),
                median([](const Sample& s) { return s.parts.uiMs; }),
                median([](const Sample& s) { return s.parts.finishMs; }),
                median([](const Sample& s) { return s.parts.presentMs; }));
  summary += text;
  // A frame not made within an interval cannot be shown on time, however it
  // is paced: the tail of this is what the pacing cannot hide.
  const std::vector<double> work = kept([](const Sample& s) {
    return s.parts.gameMs + s.parts.sceneMs + s.parts.uiMs + s.parts.finishMs;
  });
  std::snprintf(text, sizeof text, "frame work ms median %.2f p99 %.2f max %.2f\n", Quantile(work, 0.5),
                Quantile(work, 0.99), Quantile(work, 1.0));
  summary += text;
  const std::vector<double> late = kept([](const Sample& s) { return s.parts.lateMs; });
  std::snprintf(text, sizeof text, "shown late ms median %.3f p99 %.3f\n", Quantile(late, 0.5), Quantile(late, 0.99));
  summary += text;
  const auto counts = [&](const char* name, DrawCounts Sample::*which) {
    std::snprintf(text, sizeof text, "%s draws %.0f triangles %.0f vertices %.0f\n", name,
                  median([which](const Sample& s) { return (s.*which).draws; }),
                  median([which](const Sample& s) { return (s.*which).triangles; }),
                  median([which](const Sample& s) { return (s.*which).vertices; }));
    summary += text;
  };
  counts("scene", &Sample::scene);
  counts("ui", &Sample::ui);
  return summary;
}

}  // namespace App
