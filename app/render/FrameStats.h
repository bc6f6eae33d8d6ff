#pragma once
// Frame timing for --frame-stats: how long after the process started the
// first frame was shown, the median and 99th percentile of the frame
// intervals, where a frame's time went on the main thread, and the median
// work a frame asked of the GPU (draw calls, triangles, vertices) for the spa
// and the screen layer. Samples go into storage reserved up front, so
// counting a frame allocates nothing in a normal-length run.

#include <cstdint>
#include <string>
#include <vector>

#include "app/render/DrawCounts.h"

namespace App {

// Main-thread milliseconds of one frame. On the software rasterizer the
// draws run the vertex shaders and bin the triangles, and the present waits
// for the rasterizer threads to shade the pixels.
struct FrameParts {
  double gameMs = 0.0;     // the game's frame, drawing left out
  double sceneMs = 0.0;    // issuing the spa's draws
  double uiMs = 0.0;       // issuing the screen layer's draws
  double presentMs = 0.0;  // finishing the picture and showing it
};

class FrameStats {
 public:
  FrameStats();

  // Called right after each frame was presented.
  void FramePresented();

  // Called once per drawn frame with what it submitted and how long it took.
  void FrameDrawn(const DrawCounts& scene, const DrawCounts& ui, const FrameParts& parts);

  // "frames N\nfirst frame ms X\nframe ms median X p99 Y\n", then, when
  // frames were drawn, "frame parts ms median game X scene X ui X present X\n",
  // "scene draws N triangles N vertices N\n" and the same for "ui" (each a
  // median over the frames).
  std::string Summary() const;

  // The q-quantile (0..1) of `samples` by nearest rank; 0 for none.
  static double Quantile(std::vector<double> samples, double q);

  // Milliseconds since the process started (from the kernel's record of its
  // start, else since this program's static set-up).
  static double MillisecondsSinceProcessStart();

 private:
  std::vector<double> intervalsMs_;
  std::vector<DrawCounts> scene_, ui_;
  std::vector<FrameParts> parts_;
  double firstFrameMs_ = -1.0;
  double lastMs_ = 0.0;
  std::int64_t frames_ = 0;
};

}  // namespace App
