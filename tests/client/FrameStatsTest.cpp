// --frame-stats describes the steady game: the start-up's slow frames are
// left out of a longer run, the CPU time per frame is the mean over the kept
// frames, and however long the run, only a bounded window of frames is kept.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/render/FrameStats.h"

namespace {

using App::DrawCounts;
using App::FrameParts;
using App::FrameStats;

// The figures of "frame ms median X p99 Y" and "cpu ms per frame X frames per second Y".
struct Figures {
  double median = -1, p99 = -1, cpu = -1, fps = -1;
};
Figures Read(const std::string& summary) {
  Figures f;
  const auto at = [&](const char* head) { return summary.c_str() + summary.find(head); };
  EXPECT_EQ(std::sscanf(at("frame ms median"), "frame ms median %lf p99 %lf", &f.median, &f.p99), 2) << summary;
  EXPECT_EQ(std::sscanf(at("cpu ms per frame"), "cpu ms per frame %lf frames per second %lf", &f.cpu, &f.fps), 2)
      << summary;
  return f;
}

// Shows `frames` frames `intervalMs` apart, each using `cpuMs` of CPU, from `wall`/`cpu` on.
void Show(FrameStats& stats, double& wall, double& cpu, int frames, double intervalMs, double cpuMs) {
  for (int i = 0; i < frames; ++i) {
    wall += intervalMs;
    cpu += cpuMs;
    stats.FrameShownAt(wall, cpu, DrawCounts{}, DrawCounts{}, FrameParts{});
  }
}

TEST(FrameStats, TheStartUpIsLeftOutOnceTheGameHasRunAWhile) {
  FrameStats stats;
  double wall = 0, cpu = 0;
  // The first frame costs the start-up's CPU; then 3 s of slow frames, then steady ones.
  stats.FrameShownAt(wall, 300.0, DrawCounts{}, DrawCounts{}, FrameParts{});
  cpu = 300.0;
  Show(stats, wall, cpu, 30, 100.0, 40.0);
  Show(stats, wall, cpu, 600, 16.0, 6.0);
  const Figures f = Read(stats.Summary());
  EXPECT_DOUBLE_EQ(f.median, 16.0);
  EXPECT_DOUBLE_EQ(f.p99, 16.0) << "a start-up frame counted";
  EXPECT_NEAR(f.cpu, 6.0, 0.005);
  EXPECT_NEAR(f.fps, 62.5, 0.05);
  EXPECT_NE(stats.Summary().find("frames 631\n"), std::string::npos) << "every frame shown is counted";
}

TEST(FrameStats, AShortRunKeepsAllItsFrames) {
  FrameStats stats;
  double wall = 0, cpu = 0;
  Show(stats, wall, cpu, 1, 0.0, 0.0);
  Show(stats, wall, cpu, 20, 10.0, 4.0);
  Show(stats, wall, cpu, 10, 30.0, 8.0);
  EXPECT_EQ(stats.KeptFrames(), 30u);
  const Figures f = Read(stats.Summary());
  EXPECT_DOUBLE_EQ(f.median, 10.0);
  EXPECT_DOUBLE_EQ(f.p99, 30.0);
  EXPECT_NEAR(f.cpu, (20 * 4.0 + 10 * 8.0) / 30, 0.005);  // printed to two places
}

TEST(FrameStats, AnHourOfFramesKeepsOnlyTheLatestWindow) {
  FrameStats stats;
  double wall = 0, cpu = 0;
  Show(stats, wall, cpu, 1, 0.0, 0.0);
  // An hour at 60 a second; the last window's frames are slower than the rest.
  Show(stats, wall, cpu, 3600 * 60 - static_cast<int>(FrameStats::kWindow), 16.0, 5.0);
  EXPECT_EQ(stats.KeptFrames(), FrameStats::kWindow);
  Show(stats, wall, cpu, static_cast<int>(FrameStats::kWindow), 20.0, 7.0);
  EXPECT_EQ(stats.KeptFrames(), FrameStats::kWindow);
  const Figures f = Read(stats.Summary());
  EXPECT_DOUBLE_EQ(f.median, 20.0);
  EXPECT_DOUBLE_EQ(f.p99, 20.0);
  EXPECT_NEAR(f.cpu, 7.0, 0.005);
}

}  // namespace

namespace {

// The tail of a frame's work is what pacing cannot hide; it sums the parts
// before the wait (the swap and the wait itself are not work).
TEST(FrameStats, WorkIsTheFramesPartsBeforeItsMomentAndLatenessIsReportedApart) {
  FrameStats stats;
  double wall = 0.0;
  stats.FrameShownAt(wall, 0.0, DrawCounts{}, DrawCounts{}, FrameParts{});
  for (int i = 1; i <= 100; ++i) {
    FrameParts parts;
    parts.gameMs = 1.0;
    parts.sceneMs = 2.0;
    parts.uiMs = 0.5;
    parts.finishMs = i == 100 ? 14.5 : 2.5;  // one frame of 18 ms, the rest 6 ms
    parts.presentMs = 3.0;
    parts.lateMs = i % 50 == 0 ? 1.5 : 0.05;
    wall += 16.0;
    stats.FrameShownAt(wall, 0.0, DrawCounts{}, DrawCounts{}, parts);
  }
  const std::string summary = stats.Summary();
  double median = -1, p99 = -1, max = -1, lateMedian = -1, lateP99 = -1;
  ASSERT_EQ(std::sscanf(summary.c_str() + summary.find("frame work"), "frame work ms median %lf p99 %lf max %lf",
                        &median, &p99, &max), 3) << summary;
  EXPECT_DOUBLE_EQ(median, 6.0);
  EXPECT_DOUBLE_EQ(p99, 6.0) << "one frame in a hundred is the 100th percentile, not the 99th";
  EXPECT_DOUBLE_EQ(max, 18.0);
  ASSERT_EQ(std::sscanf(summary.c_str() + summary.find("shown late"), "shown late ms median %lf p99 %lf", &lateMedian,
                        &lateP99), 2) << summary;
  EXPECT_DOUBLE_EQ(lateMedian, 0.05);
  EXPECT_DOUBLE_EQ(lateP99, 1.5);
}

}  // namespace
