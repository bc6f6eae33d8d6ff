#pragma once
// Frame timing for --frame-stats: how long after the process started the
// first frame was shown, the median and 99th percentile of the frame
// intervals, the process's CPU time per frame (the rasterizer's threads
// included), where a frame's time went on the main thread, and the median
// work a frame asked of the GPU (draw calls, triangles, vertices) for the spa
// and the screen layer.
//
// The figures describe a steady game, not its start: once the first frames
// have been shown for kSettleSeconds what came before is dropped (a shorter
// run keeps all of its frames). Only the latest kWindow frames are kept, in
// storage reserved up front, so an hour's run holds as much as a minute's and
// counting a frame never allocates.

#include <cstdint>
#include <string>
#include <vector>

#include "app/render/DrawCounts.h"

namespace App {

// Main-thread milliseconds of one frame. On the software rasterizer the
// draws run the vertex shaders and bin the triangles, and finishing waits
// for the rasterizer threads to shade the pixels; the frame then waits for
// its moment, and the present hands the finished picture to the window.
struct FrameParts {
  double gameMs = 0.0;     // the game's frame, drawing left out
  double sceneMs = 0.0;    // issuing the spa's draws
  double uiMs = 0.0;       // issuing the screen layer's draws
  double finishMs = 0.0;   // finishing the picture
  double presentMs = 0.0;  // showing it
  double lateMs = 0.0;     // from the moment the frame was due to its present
};

class FrameStats {
 public:
  static constexpr std::size_t kWindow = 1 << 14;  // frames kept: over four minutes at 60 a second
  static constexpr double kSettleSeconds = 3.0;    // start-up left out of a longer run

  FrameStats();

  // Called right after each frame was presented, with what it submitted and
  // how long its parts took.
  void FrameShown(const DrawCounts& scene, const DrawCounts& ui, const FrameParts& parts);
  // The same with the clocks read by the caller: the wall clock and the
  // process's CPU time, both in milliseconds from any fixed start.
  void FrameShownAt(double wallMs, double cpuMs, const DrawCounts& scene, const DrawCounts& ui,
                    const FrameParts& parts);

  // "frames N\nfirst frame ms X\nframe ms median X p99 Y\n
  // cpu ms per frame X frames per second Y\n", then, when frames were kept,
  // "frame parts ms median game X scene X ui X finish X present X\n",
  // "frame work ms median X p99 Y max Z\n" (making a frame: game, draws and
  // finishing), "shown late ms median X p99 Y\n",
  // "scene draws N triangles N vertices N\n" and the same for "ui" (each a
  // median over the kept frames unless named). `frames` counts every frame
  // shown.
  std::string Summary() const;

  // Frames whose figures are held now (at most kWindow).
  std::size_t KeptFrames() const { return kept_; }

  // The q-quantile (0..1) of `samples` by nearest rank; 0 for none.
  static double Quantile(std::vector<double> samples, double q);

  // Milliseconds since the process started (from the kernel's record of its
  // start, else since this program's static set-up).
  static double MillisecondsSinceProcessStart();

 private:
  struct Sample {
    double intervalMs = 0.0;  // since the frame before
    double cpuMs = 0.0;       // process CPU time since the frame before
    DrawCounts scene, ui;
    FrameParts parts;
  };
  std::vector<Sample> ring_;   // kWindow slots, the oldest overwritten first
  std::size_t next_ = 0;       // slot the next sample goes to
  std::size_t kept_ = 0;       // samples held
  double firstFrameMs_ = -1.0;
  double firstWallMs_ = 0.0;   // wall clock at the first frame
  double lastWallMs_ = 0.0, lastCpuMs_ = 0.0;
  bool settled_ = false;       // the start-up frames have been dropped
  std::int64_t frames_ = 0;
};

}  // namespace App
