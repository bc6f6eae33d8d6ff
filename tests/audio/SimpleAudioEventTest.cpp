// Which clip an event plays: never the one named to avoid, the only one when
// there is one, and PlayExact's reading of out-of-range indices.
#include <gtest/gtest.h>

#include <set>

#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "support/AudioRig.h"

using audiotest::AudioRig;

namespace {

// Events are set up or played on a plain AudioSource in the scene, without the pool, and the clip
// left on that source is compared by pointer with the three in abc. The tests share one source, so
// a check on it is only worth something if the step before left it in a different state.
struct SimpleAudioEventTest : ::testing::Test {
  AudioRig rig;
  std::vector<std::shared_ptr<const engine::AudioClip>> abc = {
      AudioRig::Tone(0.2f, 300.0f), AudioRig::Tone(0.2f, 500.0f), AudioRig::Tone(0.2f, 700.0f)};
  engine::AudioSource* source = engine::Scene::Current().CreateObject("Speaker")->AddComponent<engine::AudioSource>();
};

}  // namespace

TEST_F(SimpleAudioEventTest, NeverChoosesTheClipToAvoidAndWithOneClipAnswersMinusOne) {
  auto ae = AudioRig::Event(abc);
  std::set<int> chosen;
  // With two clips allowed, 200 draws make it practically certain that both turn up, so the set
  // can be compared exactly.
  for (int i = 0; i < 200; ++i) {
    const int index = ae->Setup(*source, 1);
    chosen.insert(index);
    EXPECT_EQ(source->clip(), abc[static_cast<std::size_t>(index)]);
  }
  EXPECT_EQ(chosen, (std::set<int>{0, 2}));

  auto single = AudioRig::Event({abc[1]});
  // The only clip is used even though it is the one to avoid, so -1 here does not mean that no
  // clip was set, and it must not be used as an index.
  EXPECT_EQ(single->Setup(*source, 0), -1);
  EXPECT_EQ(source->clip(), abc[1]);

  auto none = AudioRig::Event({});
  EXPECT_EQ(none->Setup(*source, -1), -1);
  // The source still held abc[1] from the event before, so an empty event has to clear the clip.
  EXPECT_EQ(source->clip(), nullptr);
}

TEST_F(SimpleAudioEventTest, PlayExactReadsItsIndex) {
  struct Case {
    int index;
    std::size_t clips;
    int played;  // index of the clip heard; -1: nothing, with a warning
  } cases[] = {{7, 3, 0}, {1, 3, 1}, {-1, 3, 0}, {-2, 3, -1}, {0, 0, -1}};
  // Index 7 of 3 clips and index -1 both play clip 0, while -2, or any index into an empty event,
  // plays nothing and warns.
  for (const Case& c : cases) {
    source->Stop();
    // Clearing the clip keeps the previous case's result from passing for this one.
    source->SetClip(nullptr);
    auto ae = AudioRig::Event({abc.begin(), abc.begin() + static_cast<std::ptrdiff_t>(c.clips)});
    engine::LogCapture log;
    ae->PlayExact(*source, c.index);
    if (c.played < 0) {
      EXPECT_FALSE(source->isPlaying()) << c.index << " of " << c.clips;
      EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no clip")) << c.index << " of " << c.clips;
    } else {
      EXPECT_TRUE(source->isPlaying()) << c.index;
      EXPECT_EQ(source->clip(), abc[static_cast<std::size_t>(c.played)]) << c.index;
      EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
    }
  }
}
