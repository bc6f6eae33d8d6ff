/*
 * Collects frame times and draw counts during a run and reports them mostly as medians. FrameDrawn
 * stores what a frame cost, while FramePresented measures the time from one present to the next.
 * The first present has no predecessor, so it records the time since the process started instead.
 * Summary only reads what was gathered and can be called at any point.
 */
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

// The median of one field over the frames.
template <class Record, class Field>
double MedianOf(const std::vector<Record>& frames, Field Record::*field) {
  std::vector<double> values;
  values.reserve(frames.size());
  for (const Record& r : frames) values.push_back(static_cast<double>(r.*field));
  return FrameStats::Quantile(std::move(values), 0.5);
}

void AppendCounts(std::string& text, const char* name, const std::vector<DrawCounts>& frames) {
  char line[160];
  std::snprintf(line, sizeof line, "%s draws %.0f triangles %.0f vertices %.0f\n", name,
                MedianOf(frames, &DrawCounts::draws), MedianOf(frames, &DrawCounts::triangles),
                MedianOf(frames, &DrawCounts::vertices));
  text += line;
}

}  // namespace

FrameStats::FrameStats() {
  // Room for 65536 frames, about 18 minutes at 60 a second, so that growing the lists does not
  // disturb the times being measured.
  intervalsMs_.reserve(1 << 16);
  scene_.reserve(1 << 16);
  ui_.reserve(1 << 16);
  parts_.reserve(1 << 16);
}

void FrameStats::FrameDrawn(const DrawCounts& scene, const DrawCounts& ui, const FrameParts& parts) {
  scene_.push_back(scene);
  ui_.push_back(ui);
  parts_.push_back(parts);
}

double FrameStats::MillisecondsSinceProcessStart() {
  const double kernel = KernelMsSinceStart();
  // An unreadable start time comes back negative and loses this comparison, so it needs no case of
  // its own.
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
  char text[256];
  std::snprintf(text, sizeof text, "frames %lld\nfirst frame ms %.1f\nframe ms median %.2f p99 %.2f\n",
                static_cast<long long>(frames_), firstFrameMs_ < 0.0 ? 0.0 : firstFrameMs_,
                Quantile(intervalsMs_, 0.5), Quantile(intervalsMs_, 0.99));
  std::string summary = text;
  if (!scene_.empty()) {
    // Each part has its own median, perhaps from different frames, so the parts need not add up to
    // the median frame time.
    std::snprintf(text, sizeof text, "frame parts ms median game %.2f scene %.2f ui %.2f present %.2f\n",
                  MedianOf(parts_, &FrameParts::gameMs), MedianOf(parts_, &FrameParts::sceneMs),
                  MedianOf(parts_, &FrameParts::uiMs), MedianOf(parts_, &FrameParts::presentMs));
    summary += text;
    AppendCounts(summary, "scene", scene_);
    AppendCounts(summary, "ui", ui_);
  }
  return summary;
}

}  // namespace App
