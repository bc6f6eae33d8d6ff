// The progress publisher: what it publishes, frame by frame, and when it ends.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/reactive/Subject.h"
#include "support/Frames.h"
#include "utility/Tween.h"

using testing_support::RunFrames;
using Utility::Tween;

namespace {

class Host : public engine::Component {
  ENGINE_COMPONENT(Host)
};

class TweenTest : public ::testing::Test {
 protected:
  void TearDown() override { engine::Scene::Current().Clear(); }

  Host* host = engine::Scene::Current().CreateObject("host")->AddComponent<Host>();
  engine::Subject<float> progress;
  std::vector<float> published;
  // Declared last, so it is destroyed first, while the subject and the vector its callback writes
  // to still exist.
  engine::Subscription recording = progress.Subscribe([this](float p) { published.push_back(p); });
};

}  // namespace

TEST_F(TweenTest, PublishesTheShareOfTheDurationEachFrameThenAFinalOne) {
  engine::RoutineHandle running = Tween::TweenPercentage(host, 1.0f, progress);
  EXPECT_EQ(published, (std::vector<float>{0.0f})) << "0 at once";
  RunFrames(4, 0.25f);
  // Multiples of 0.25 are exact in binary floating point, so the values can be compared with ==;
  // the 0.3 s frames of the next test need a tolerance.
  EXPECT_EQ(published, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1.0f}));
  // The fourth frame already published a regular 1.0, yet the routine lives one frame longer to
  // publish the closing 1, which makes six values in all.
  EXPECT_TRUE(running.IsRunning());
  RunFrames(1, 0.25f);
  EXPECT_EQ(published.back(), 1.0f);
  EXPECT_EQ(published.size(), 6u);
  EXPECT_FALSE(running.IsRunning());
  RunFrames(3, 0.25f);
  EXPECT_EQ(published.size(), 6u);
}

TEST_F(TweenTest, TheLastRegularValueMayPassOneAndIsFollowedByExactlyOne) {
  (void)Tween::TweenPercentage(host, 1.0f, progress);
  // The 0 at the start and five frames give 0, 0.3, 0.6, 0.9, 1.2 and 1; the sixth frame must add
  // nothing.
  RunFrames(6, 0.3f);
  ASSERT_EQ(published.size(), 6u);
  EXPECT_NEAR(published[4], 1.2f, 1e-5f);
  EXPECT_EQ(published[5], 1.0f);
}

TEST_F(TweenTest, ADurationOfZeroOrLessPublishesOneAtOnceAndEnds) {
  // NaN compares false with everything, so a plain `duration <= 0` would not catch it; it has to
  // end up with the non-positive durations all the same.
  for (float duration : {0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN()}) {
    published.clear();
    engine::RoutineHandle running = Tween::TweenPercentage(host, duration, progress);
    EXPECT_EQ(published, (std::vector<float>{1.0f})) << duration;
    EXPECT_FALSE(running.IsRunning());
  }
  RunFrames(3, 0.25f);
  EXPECT_EQ(published.size(), 1u);
}

TEST_F(TweenTest, TheRoutineBelongsToItsComponent) {
  (void)Tween::TweenPercentage(host, 1.0f, progress);
  RunFrames(1, 0.25f);
  host->SetEnabled(false);
  RunFrames(8, 0.25f);
  // The rest of the tween needs four more frames, so eight silent ones mean it was stopped and is
  // not merely late.
  EXPECT_EQ(published, (std::vector<float>{0, 0.25f})) << "stopped with its owner, no final 1";

  published.clear();
  // The host is still disabled from above, so not even the 0 at the start is published.
  EXPECT_FALSE(Tween::TweenPercentage(host, 1.0f, progress).IsRunning()) << "an inactive owner runs nothing";
  EXPECT_FALSE(Tween::TweenPercentage(nullptr, 1.0f, progress).IsRunning());
  EXPECT_TRUE(published.empty());
}
