#pragma once
// Frame timing for --frame-stats: how long after the process started the
// first frame was shown, and the median and 99th percentile of the frame
// intervals. Samples go into storage reserved up front, so counting a frame
// allocates nothing in a normal-length run.

#include <cstdint>
#include <string>
#include <vector>

namespace App {

class FrameStats {
 public:
  FrameStats();

  // Called right after each frame was presented.
  void FramePresented();

  // "frames N\nfirst frame ms X\nframe ms median X p99 Y\n".
  std::string Summary() const;

  // The q-quantile (0..1) of `samples` by nearest rank; 0 for none.
  static double Quantile(std::vector<double> samples, double q);

  // Milliseconds since the process started (from the kernel's record of its
  // start, else since this program's static set-up).
  static double MillisecondsSinceProcessStart();

 private:
  std::vector<double> intervalsMs_;
  double firstFrameMs_ = -1.0;
  double lastMs_ = 0.0;
  std::int64_t frames_ = 0;
};

}  // namespace App
