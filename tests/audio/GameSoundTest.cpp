// The booted game heard through the real OpenAL Soft, with the shipped sound
// events: a payment sounds its coin at once over the music, and the
// sound switch silences everything through the master volume. Losing focus
// holds the sound; getting it back lets it go on.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/platform/Application.h"
#include "profile/PlayerProfile.h"
#include "support/AudioRig.h"
#include "support/SpaWorld.h"

using audiotest::AudioRig;
using Profile::PlayerProfile;

namespace {

struct GameSoundTest : ::testing::Test {
  AudioRig rig;  // first, so the game's sources open on it
  testing_support::SpaWorld spa{{testing_support::SmallLevelJson()}};

  float Pay() {
    const float t = rig.Now();
    PlayerProfile::SetSoftCurrency(PlayerProfile::SoftCurrency() + 25);
    rig.Seconds(0.3f);
    return t;
  }
};

}  // namespace

TEST_F(GameSoundTest, APaymentSoundsItsCoinWithinAFrameOverTheLobbyMusic) {
  rig.Seconds(1.5f);
  EXPECT_GT(rig.Rms(1.1f, 1.5f), 0.02f) << "the music plays";
  const float t = Pay();
  const float music = rig.EdgeRms(t - 0.2f, t);
  EXPECT_GT(rig.EdgeRms(t + AudioRig::kFrame, t + 0.1f), 3.0f * music) << "the coin, in the frame after";
  EXPECT_LT(rig.EdgeRms(t + 0.25f, t + 0.3f), 1.5f * music) << "and over by 0.25 s";
}

TEST_F(GameSoundTest, WithTheSoundSwitchOffTheGameIsSilentAndBackOnItIsHeardAgain) {
  struct Step {
    bool disabled;
    bool heard;
  } steps[] = {{true, false}, {false, true}, {true, false}};
  rig.Seconds(1.2f);
  for (const Step& s : steps) {
    PlayerProfile::SetSoundDisabled(s.disabled);
    rig.Frame();
    const float t = Pay();
    const float rms = rig.Rms(t, rig.Now());
    if (s.heard) {
      EXPECT_GT(rms, 0.02f) << "sound on";
    } else {
      EXPECT_LT(rms, 1e-6f) << "sound off: music and coin silent";
    }
    EXPECT_FLOAT_EQ(engine::Audio::AppliedMasterGain(), s.disabled ? 0.0f : 1.0f);
  }
}

TEST_F(GameSoundTest, LosingFocusHoldsTheSoundAndFocusBackLetsItGoOn) {
  rig.Seconds(4.0f);  // play was pressed at the start: the music has moved on to the spa's track
  engine::Application::FocusChanged().OnNext(false);
  const float t = Pay();
  EXPECT_LT(rig.Rms(t, rig.Now()), 1e-6f) << "held while the window has no focus";
  engine::Application::FocusChanged().OnNext(true);
  const float back = rig.Now();
  rig.Seconds(0.3f);
  EXPECT_GT(rig.Rms(back + 0.15f, rig.Now()), 0.02f) << "the music goes on";
  EXPECT_GT(rig.EdgeRms(back, back + 0.1f), 3.0f * rig.EdgeRms(back + 0.25f, back + 0.3f))
      << "the coin paid while held is heard now";
  EXPECT_FALSE(engine::Audio::Muted()) << "focus never touches the run's mute";
}
