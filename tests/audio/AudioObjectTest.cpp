// Pooled sound objects through the real OpenAL Soft (a loopback device mixed
// frame by frame): however a sound ends it goes back to the pool and the same
// object plays the next one; an object handed out but not played is not
// reclaimed within its hold limit, and is past it; releases, delays and fits
// behave at their edges.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/AudioEventExt.h"
#include "audio/AudioObject.h"
#include "audio/events/SimpleAudioEvent.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "pooling/AutoPooler.h"
#include "support/AudioRig.h"
#include "update/UpdateSystem.h"

using Audio::AudioEventExt;
using Audio::AudioObject;
using audiotest::AudioRig;

namespace {

// rig has to stay the first member, since the initialiser of pooler already calls it.
struct AudioObjectTest : ::testing::Test {
  AudioRig rig;
  Pooling::AutoPooler* pooler = rig.Pooler();
  std::shared_ptr<Audio::Events::SimpleAudioEvent> beep = AudioRig::Event({AudioRig::Tone(0.1f, 440.0f)});

  // Plays with the defaults for everything but the event; tests that need a parent, a limit or a
  // chosen clip call PoolPlay themselves.
  AudioObject* Play(Audio::AudioEvent& ae) { return AudioEventExt::PoolPlay(&ae); }
  int PoolSize() { return rig.Pooler()->GetTotalObjectCount(rig.Template()); }
  // Runs the pooler's check immediately, so a test need not wait for the periodic one.
  void Collect() { rig.Pooler()->CheckForFinishedElements(); }
};

// A way for a sound to end, with a name for failure messages. The member is a plain function
// pointer, so the lambdas in the table cannot capture; they get the rig and the object as
// arguments.
struct Ending {
  const char* how;
  void (*end)(AudioRig&, AudioObject&);
};

}  // namespace

TEST_F(AudioObjectTest, HoweverASoundEndsItIsCollectedAndTheSameObjectPlaysTheNext) {
  // The beep lasts 0.1 s, so 0.25 s is well past its end. In the last row the object's own updates
  // are cut off while the clip still sounds, and it must be collected all the same.
  const Ending endings[] = {
      {"its clip ends", [](AudioRig& r, AudioObject&) { r.Seconds(0.25f); }},
      {"Stop", [](AudioRig& r, AudioObject& ao) { ao.Stop(); r.Frame(); }},
      {"InterruptUpdate, then its clip ends",
       [](AudioRig& r, AudioObject& ao) { ao.InterruptUpdate(); r.Seconds(0.25f); }},
  };
  for (const Ending& e : endings) {
    // From the second round on the object is a reused one, so state left over from the previous
    // ending would show up here.
    for (int round = 0; round < 3; ++round) {
      AudioObject* ao = Play(*beep);
      ASSERT_NE(ao, nullptr);
      EXPECT_TRUE(ao->UpdateRunning()) << e.how << ": registered when played (round " << round << ")";
      EXPECT_TRUE(ao->MimicSource()->isPlaying()) << e.how;
      e.end(rig, *ao);
      EXPECT_FALSE(ao->UpdateRunning()) << e.how << ": the flag follows the registration";
      EXPECT_FALSE(ao->MimicSource()->isPlaying()) << e.how;
      // The checks above come before this call, so they show what the ending itself did and not
      // what the collection cleaned up.
      Collect();
      EXPECT_FALSE(ao->IsCommissioned()) << e.how << ": collected by the first check after it ended";
    }
  }
  EXPECT_EQ(PoolSize(), 1) << "one object served every sound";
}

TEST_F(AudioObjectTest, AnObjectHandedOutButNotYetPlayedIsNotReclaimedWithinItsHoldLimit) {
  AudioObject* held = AudioEventExt::AutoPoolAS(beep.get());
  ASSERT_NE(held, nullptr);
  // Longer than the 0.1 s beep, with a check after it: an object that has not started is as silent
  // as one that has finished, and the check must not confuse the two.
  rig.Seconds(0.2f);
  Collect();
  EXPECT_TRUE(held->IsCommissioned()) << "not available before it has played";
  AudioObject* other = Play(*beep);
  EXPECT_NE(other, held) << "so it cannot be handed out twice";

  EXPECT_TRUE(AudioEventExt::SetupAndPlay(held, beep.get()));
  EXPECT_TRUE(held->MimicSource()->isPlaying());
  // Long enough for both beeps to end, so a single check takes back the held object and the other
  // one.
  rig.Seconds(0.25f);
  Collect();
  EXPECT_FALSE(held->IsCommissioned());
  EXPECT_FALSE(other->IsCommissioned());

  engine::LogCapture log;
  // A caller may still have the pointer after the object went back. Playing through it must be
  // refused, as the pool could already have given the object to someone else.
  EXPECT_FALSE(AudioEventExt::SetupAndPlay(held, beep.get())) << "back in the pool: refused";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "not handed out"));
  EXPECT_FALSE(held->MimicSource()->isPlaying());
  EXPECT_FALSE(held->UpdateRunning());
}

TEST_F(AudioObjectTest, ObjectsTakenAndNeverPlayedGoBackOnceTheirHoldLimitHasPassed) {
  // The pooler's own checks (every 5 s), as in play: three objects taken
  // and forgotten, twice over, never make the pool pass three.
  for (int round = 0; round < 2; ++round) {
    AudioObject* forgotten[3];
    for (AudioObject*& ao : forgotten) {
      // The loop variable is a reference to the array element, so the pointers stay available for
      // the checks below.
      ao = AudioEventExt::AutoPoolAS(beep.get(), glm::vec3(0.0f), rig.Parent());
      ASSERT_NE(ao, nullptr);
    }
    rig.Seconds(AudioObject::kUnplayedHoldLimit - 1.0f);
    for (AudioObject* ao : forgotten) EXPECT_TRUE(ao->IsCommissioned()) << "round " << round << ": within the limit";
    // The clock stood 1 s before the limit, so this ends 5.5 s after it with checks every 5 s. At
    // least one check therefore falls past the limit, wherever the cycle stands.
    rig.Seconds(pooler->MoveBackToPoolEachX + 1.5f);
    for (AudioObject* ao : forgotten) EXPECT_FALSE(ao->IsCommissioned()) << "round " << round << ": past it";
    // Six objects are taken in total over the two rounds; a count still at 3 shows that the second
    // round got the first round's objects back.
    EXPECT_EQ(PoolSize(), 3) << "round " << round;
  }
}

TEST_F(AudioObjectTest, ALoopingSoundCollectedByItsTimeLimitFallsSilentAndItsLimitIsNotInherited) {
  auto loop = AudioRig::Event({AudioRig::Tone(0.25f, 440.0f)}, "loop");
  loop->_isLooping = true;
  int clip = -1;
  // The 1.0 is the looping limit in seconds. The 0.25 s clip would otherwise repeat without end
  // and never become collectable by finishing.
  AudioObject* ao = AudioEventExt::PoolPlay(loop.get(), rig.Parent(), clip, 1.0f, false, 0.0f, -1);
  ASSERT_NE(ao, nullptr);
  rig.Seconds(0.5f);
  Collect();
  EXPECT_TRUE(ao->IsCommissioned()) << "within its limit";
  // 0.5 s and 0.6 s make 1.1 s, just past the limit of 1 s.
  rig.Seconds(0.6f);
  Collect();
  EXPECT_FALSE(ao->IsCommissioned()) << "past its limit";
  EXPECT_FALSE(ao->MimicSource()->isPlaying());
  // Marks the moment of collection, so that the level is measured only over what was mixed after
  // it.
  const float collected = rig.Now();
  rig.Seconds(0.3f);
  EXPECT_LT(rig.Rms(collected, rig.Now()), 1e-4f) << "silent once collected";

  // The same object again, through a way of playing that sets no limit.
  AudioObject* again = AudioEventExt::AutoPoolAS(loop.get());
  // The rest proves something only on the same object: a fresh one could not have inherited a
  // limit.
  ASSERT_EQ(again, ao);
  ASSERT_TRUE(AudioEventExt::SetupAndPlay(again, loop.get()));
  EXPECT_EQ(again->LoopingDurationTimeLimit, 0.0f);
  // Beyond the 1 s limit of the earlier play, so a limit that had been kept would end the loop
  // here.
  rig.Seconds(1.5f);
  Collect();
  EXPECT_TRUE(again->IsCommissioned()) << "no limit: a looping sound plays on";
  EXPECT_GT(rig.Rms(rig.Now() - 0.3f, rig.Now()), 0.05f);
}

TEST_F(AudioObjectTest, AReleaseFadesToSilenceInTheEventsFadeTimeAndAZeroFadeReleasesAtOnce) {
  // Two seconds of sound, far more than the 0.2 s of play and 0.1 s of fade, so the clip's own end
  // cannot pass for the release.
  auto tone = AudioRig::Event({AudioRig::Tone(2.0f, 440.0f)}, "long");
  // Equal ends leave the range a single value, which makes the volume check below exact.
  tone->Volume.MinValue = tone->Volume.MaxValue = 0.8f;
  tone->_fadeOutDuration = 0.1f;
  AudioObject* ao = Play(*tone);
  ASSERT_NE(ao, nullptr);
  rig.Seconds(0.2f);
  EXPECT_FLOAT_EQ(ao->MimicSource()->volume(), 0.8f);
  ao->DelayedDecommission();
  const float start = UpdateSys::UpdateSystem::TimeTotal();
  int frames = 0;
  // The bound of 60 frames ends the loop if the release never completes; the checks after it then
  // fail instead of the test hanging.
  while (ao->IsCommissioned() && frames < 60) {
    rig.Frame();
    ++frames;
  }
  // The release can only be noticed at the end of a frame, hence a tolerance of one and a half
  // frames.
  EXPECT_NEAR(UpdateSys::UpdateSystem::TimeTotal() - start, 0.1f, 1.5f * AudioRig::kFrame);
  EXPECT_FALSE(ao->UpdateRunning());
  EXPECT_FALSE(ao->MimicSource()->isPlaying());

  tone->_fadeOutDuration = 0.0f;
  AudioObject* next = Play(*tone);
  ASSERT_EQ(next, ao) << "reused";
  rig.Frame();
  next->DelayedDecommission();
  // No frame is run between the release and this check, so the object must go back within the call
  // itself.
  EXPECT_FALSE(next->IsCommissioned()) << "no fade to run: back at once";
  EXPECT_FALSE(next->MimicSource()->isPlaying());
}

TEST_F(AudioObjectTest, AStartDelayHoldsTheSoundSilentAndIsNotLeftToTheNextPlay) {
  auto late = AudioRig::Event({AudioRig::Tone(1.0f, 440.0f)}, "late");
  late->_delayBeforePlaying = 0.5f;
  const float t0 = rig.Now();
  AudioObject* ao = Play(*late);
  ASSERT_NE(ao, nullptr);
  rig.Seconds(0.45f);
  // A delayed sound is held by a pitch of zero, which keeps it from advancing; the pitch goes to 1
  // when the delay is over.
  EXPECT_EQ(ao->MimicSource()->pitch(), 0.0f) << "held at its start";
  EXPECT_LT(rig.Level(440.0f, t0, t0 + 0.45f), 0.01f);
  rig.Seconds(0.3f);
  EXPECT_FLOAT_EQ(ao->MimicSource()->pitch(), 1.0f);
  // The window opens 0.05 s after the 0.5 s delay ends and closes at the 0.75 s mixed so far.
  EXPECT_GT(rig.Level(440.0f, t0 + 0.55f, t0 + 0.75f), 0.1f);

  // Stopped inside a new delay, then reused for a sound without one.
  AudioObject* again = Play(*late);
  rig.Seconds(0.1f);
  // Only 0.1 s of the 0.5 s delay has passed, so the object goes back with its start still
  // pending.
  again->Stop();
  rig.Frame();
  Collect();
  ASSERT_FALSE(again->IsCommissioned());
  const float t1 = rig.Now();
  AudioObject* prompt = Play(*beep);
  ASSERT_EQ(prompt, again);
  // Shorter than the 0.1 s beep, so it is still sounding, and far shorter than the old delay,
  // which would leave it silent here if it had been kept.
  rig.Seconds(0.08f);
  EXPECT_FLOAT_EQ(prompt->MimicSource()->pitch(), 1.0f);
  EXPECT_GT(rig.Level(440.0f, t1, t1 + 0.08f), 0.1f) << "plays at once";
}

TEST_F(AudioObjectTest, FittingThePitchToADurationOfZeroOrLessKeepsTheDrawnPitch) {
  struct Fit {
    float duration;
    float pitch;
  } fits[] = {{0.05f, 2.0f}, {0.2f, 0.5f}, {0.0f, 1.0f}, {-1.0f, 1.0f}};
  // The pitch is the clip's length over the wanted duration: 0.1 / 0.05 = 2 and 0.1 / 0.2 = 0.5.
  // Zero would give infinity and -1 a pitch of -0.1, so these two rows expect the drawn pitch of
  // 1.
  for (const Fit& f : fits) {
    AudioObject* ao = AudioEventExt::AutoPoolAS(beep.get());
    ASSERT_NE(ao, nullptr);
    // Setup has to come before Initialize, which fits the pitch that Setup has drawn.
    beep->Setup(*ao, -1);
    ao->Initialize(beep.get(), true, f.duration);
    rig.Frame();
    const float pitch = ao->MimicSource()->pitch();
    EXPECT_TRUE(std::isfinite(pitch)) << f.duration;
    EXPECT_NEAR(pitch, f.pitch, 1e-3f) << "fit to " << f.duration << " s";
    ao->Decommission();
  }
}
