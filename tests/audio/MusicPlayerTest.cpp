// The music player heard through the real OpenAL Soft: the first scene's
// track fades in over the fade time, a change of scene fades the old track
// out and then the new one in, and there is never a second player.
#include <gtest/gtest.h>

#include "audio/events/SimpleAudioEvent.h"
#include "audio/music/MusicPlayer.h"
#include "audio/music/MusicSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "support/AudioRig.h"

using Audio::Music::MusicPlayer;
using Audio::Music::MusicSettings;
using audiotest::AudioRig;

namespace {

// Each track is a pure tone of its own frequency, so the recorded output tells which track sounds
// and how loudly, while Volume gives the player's own idea of its level. MakePlayer prepares the
// settings and the scene name and only then adds the player; tests change scene by calling
// OnSceneLoaded themselves. The test without settings skips MakePlayer and adds a bare player.
constexpr float kLow = 440.0f;   // the lobby's track
constexpr float kHigh = 660.0f;  // the spa's track

struct MusicPlayerTest : ::testing::Test {
  AudioRig rig;
  std::shared_ptr<MusicSettings> settings = std::make_shared<MusicSettings>();

  static std::shared_ptr<Audio::Events::SimpleAudioEvent> Track(float hz) {
    auto track = AudioRig::Event({AudioRig::Tone(1.0f, hz)}, "track");
    // Looping keeps the 1 s tone sounding through tests that run longer, and the fixed 0.8 below
    // gives every fade a known end level.
    track->_isLooping = true;
    track->Volume.MinValue = track->Volume.MaxValue = 0.8f;
    return track;
  }

  MusicPlayer* MakePlayer(float fade, const char* scene = "Lobby") {
    settings->TrackFadeoutTime = fade;
    // Lobby is listed twice on purpose: the 880 Hz entry must never be heard, which shows that the
    // first match is taken.
    settings->MusicSceneList = {{"Lobby", Track(kLow)}, {"Spa", Track(kHigh)}, {"Lobby", Track(880.0f)}};
    settings->OnEnable();
    // The settings are filled in, registered under the player's own path and the scene is named
    // before the component is added, so the player finds all of it when it starts.
    engine::Application::RegisterAsset(std::string(MusicPlayer::MusicSettingsPath), settings);
    engine::Application::SetSceneName(scene);
    return engine::Scene::Current().CreateObject("Music")->AddComponent<MusicPlayer>();
  }
};

}  // namespace

TEST_F(MusicPlayerTest, TheFirstScenesTrackFadesInToItsLevelInTheFadeTime) {
  MusicPlayer* player = MakePlayer(1.0f);
  const float t0 = rig.Now();
  rig.Seconds(0.5f);
  // Half of the 1 s fade towards 0.8 gives 0.4.
  EXPECT_NEAR(player->Volume(), 0.4f, 0.03f) << "halfway";
  rig.Seconds(0.55f);
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f) << "the drawn volume once the fade time has passed";
  rig.Seconds(1.0f);
  // The other windows are divided by this settled level, so the checks compare shares of the full
  // level and do not depend on the mix's absolute loudness.
  const float steady = rig.Rms(t0 + 1.5f, t0 + 2.0f);
  ASSERT_GT(steady, 0.05f);
  EXPECT_NEAR(rig.Rms(t0 + 0.95f, t0 + 1.05f) / steady, 1.0f, 0.1f) << "at its level after 1 s";
  EXPECT_NEAR(rig.Rms(t0 + 0.45f, t0 + 0.55f) / steady, 0.5f, 0.1f) << "half way at 0.5 s";
  EXPECT_LT(rig.Rms(t0, t0 + 0.05f) / steady, 0.1f) << "from silence";
  EXPECT_GT(rig.Level(kLow, t0 + 1.5f, t0 + 2.0f), 0.1f) << "the first entry for a scene wins";
  EXPECT_LT(rig.Level(880.0f, t0 + 1.5f, t0 + 2.0f), 0.01f);
}

TEST_F(MusicPlayerTest, AChangeOfSceneFadesTheOldTrackOutAndThenTheNewOneIn) {
  MusicPlayer* player = MakePlayer(1.0f);
  rig.Seconds(1.5f);
  const float t = rig.Now();
  player->OnSceneLoaded("Spa");
  rig.Seconds(2.5f);
  // Reads 0.1 s starting a seconds from the scene change; a negative a looks back, so low(-0.3f)
  // is the old track at full level.
  auto low = [&](float a) { return rig.Level(kLow, t + a, t + a + 0.1f); };
  auto high = [&](float a) { return rig.Level(kHigh, t + a, t + a + 0.1f); };
  EXPECT_GT(low(0.1f), low(0.5f));
  EXPECT_GT(low(0.5f), low(0.8f));
  // With a fade time of 1 s the old track falls from 0 to 1 s and the new one rises from 1 to 2 s,
  // so 1.2 and 1.6 lie on the rise and 2.2 after it.
  EXPECT_LT(low(1.2f), 0.01f) << "the old track has ended";
  EXPECT_LT(high(0.5f), 0.01f) << "the new one waits for the fade-out";
  EXPECT_LT(high(1.2f), high(1.6f));
  EXPECT_LT(high(1.6f), high(2.2f));
  EXPECT_NEAR(high(2.2f) / low(-0.3f), 1.0f, 0.1f) << "the new track reaches the old one's level";

  // The same scene again: nothing changes.
  player->OnSceneLoaded("Spa");
  rig.Frame();
  EXPECT_FALSE(player->IsFading());
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f);
}

TEST_F(MusicPlayerTest, ASceneWithoutATrackFadesToSilenceAndAZeroFadeTimeSwitchesAtOnce) {
  MusicPlayer* player = MakePlayer(0.0f);
  rig.Seconds(0.1f);
  EXPECT_FLOAT_EQ(player->Volume(), 0.8f) << "no fade to run";
  player->OnSceneLoaded("Spa");
  // Leaves the switch itself out of the window measured next, which should hold the new track
  // alone.
  rig.Seconds(0.3f);
  const float t = rig.Now();
  rig.Seconds(0.2f);
  EXPECT_GT(rig.Level(kHigh, t, t + 0.2f), 0.1f);
  EXPECT_LT(rig.Level(kLow, t, t + 0.2f), 0.01f);

  // This name is not in the scene list, so there is no track to go to: the old one stops and
  // CurrentlyPlaying becomes null.
  player->OnSceneLoaded("Nowhere");
  rig.Frame();
  const float quiet = rig.Now();
  rig.Seconds(0.2f);
  EXPECT_LT(rig.Rms(quiet, rig.Now()), 1e-4f);
  EXPECT_EQ(player->CurrentlyPlaying, nullptr);
}

TEST_F(MusicPlayerTest, ASecondPlayerRemovesItselfSoOnlyOneTrackPlays) {
  MusicPlayer* first = MakePlayer(0.2f);
  rig.Seconds(0.5f);
  engine::LogCapture log;
  engine::SceneObject* second = engine::Scene::Current().CreateObject("Music Again");
  // The object is expected to be destroyed, which would leave the raw pointer dangling; the handle
  // can still be tested afterwards and turns false.
  engine::Handle<engine::SceneObject> secondHandle(second);
  second->AddComponent<MusicPlayer>();
  rig.Seconds(0.5f);
  EXPECT_FALSE(secondHandle) << "destroyed";
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "already plays"));
  EXPECT_EQ(MusicPlayer::Instance(), first);
  const float t = rig.Now();
  rig.Seconds(0.5f);
  // The earlier window begins when the second player was added. The first player's 0.2 s fade was
  // over by then, so a second track fading in would make the two levels differ.
  EXPECT_NEAR(rig.Level(kLow, t, t + 0.5f), rig.Level(kLow, t - 0.5f, t), 0.02f) << "one track at one level";
}

TEST_F(MusicPlayerTest, WithoutItsSettingsThePlayerIsSilentAndTheGameGoesOn) {
  // Capturing starts before the player exists, so an error logged while it starts up is caught
  // too.
  engine::LogCapture log;
  MusicPlayer* player = engine::Scene::Current().CreateObject("Music")->AddComponent<MusicPlayer>();
  player->OnSceneLoaded("Lobby");
  rig.Seconds(0.3f);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No music settings"));
  EXPECT_LT(rig.Rms(0.0f, rig.Now()), 1e-4f);
}
