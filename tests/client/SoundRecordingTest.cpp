// The real game in a window recorded by OpenAL Soft's wave-file driver: in
// eight seconds of autoplay the coin is heard at every payment the run
// reports (a band around the coin clip's own pitch, against what that band
// holds in the rest of the recording) and the music still plays at the end,
// after its four-second loop; with the sound switch off in the save, or with
// --mute, the recording is silent, and --mute leaves the saved switch as it
// was. Each run gets an X server of its own (xvfb-run): the game holds its
// sound while its window has no focus, and the windows of tests running
// beside it on a shared display would take the focus away.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include <algorithm>
#include <numbers>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/ChildProcess.h"
#include "engine/audio/AudioClip.h"

namespace {

namespace fs = std::filesystem;

struct Recording {
  int channels = 0;
  int rate = 0;
  std::vector<float> samples;  // interleaved
};

std::uint32_t U32(const std::string& b, std::size_t at) {
  std::uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}
std::uint16_t U16(const std::string& b, std::size_t at) {
  std::uint16_t v = 0;
  std::memcpy(&v, b.data() + at, 2);
  return v;
}

// The driver writes 32-bit float or 16-bit PCM in a RIFF WAVE file.
std::optional<Recording> ReadWave(const fs::path& path) {
  const std::string b = spa_test::ReadWhole(path);
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return std::nullopt;
  Recording r;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::string id = b.substr(at, 4);
    const std::size_t size = std::min<std::size_t>(U32(b, at + 4), b.size() - at - 8);
    if (id == "fmt " && size >= 16) {
      r.channels = U16(b, at + 10);
      r.rate = static_cast<int>(U32(b, at + 12));
      bits = U16(b, at + 22);
    } else if (id == "data" && r.channels > 0) {
      if (bits == 32) {
        r.samples.resize(size / 4);
        std::memcpy(r.samples.data(), b.data() + at + 8, r.samples.size() * 4);
      } else if (bits == 16) {
        for (std::size_t i = 0; i + 1 < size; i += 2) r.samples.push_back(static_cast<std::int16_t>(U16(b, at + 8 + i)) / 32768.0f);
      }
      return r;
    }
    at += 8 + size + (size & 1u);
  }
  return std::nullopt;
}

float Rms(const std::vector<float>& s) {
  double sum = 0.0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
}

// Amplitude of the `hz` component of samples [from, to) of `s` at `rate` (Goertzel).
float Level(const std::vector<float>& s, int rate, float hz, std::size_t from, std::size_t to) {
  to = std::min(to, s.size());
  if (from >= to) return 0.0f;
  const double w = 2.0 * std::numbers::pi * hz / rate, k = 2.0 * std::cos(w);
  double s1 = 0.0, s2 = 0.0;
  for (std::size_t i = from; i < to; ++i) {
    const double s0 = s[i] + k * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double power = s1 * s1 + s2 * s2 - k * s1 * s2;
  return static_cast<float>(2.0 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from));
}

// The coin as the game ships it: its samples and the frequency it is loudest at.
struct CoinClip {
  float seconds = 0.0f;
  float hz = 0.0f;
};

CoinClip LoadCoin() {
  std::string error;
  const auto clip = engine::AudioClip::LoadOgg(std::string(SPA_TEST_SOURCE_DIR) + "/content/audio/coin.ogg", error);
  if (clip == nullptr) return {};
  std::vector<float> mono;
  const int channels = clip->channels();
  for (std::size_t i = 0; i + channels <= clip->samples().size(); i += channels) mono.push_back(clip->samples()[i] / 32768.0f);
  CoinClip coin{clip->length(), 0.0f};
  float loudest = 0.0f;
  for (float hz = 200.0f; hz < 0.45f * clip->sampleRate(); hz += 5.0f) {
    const float level = Level(mono, clip->sampleRate(), hz, 0, mono.size());
    if (level > loudest) {
      loudest = level;
      coin.hz = hz;
    }
  }
  return coin;
}

// The strongest component within the pitches the coin event may draw (0.95
// to 1.08, with a margin), over `seconds` from `start`.
float CoinBand(const std::vector<float>& mono, int rate, const CoinClip& coin, float start, float seconds) {
  if (start < 0.0f) return 0.0f;
  const auto from = static_cast<std::size_t>(start * rate), to = from + static_cast<std::size_t>(seconds * rate);
  float best = 0.0f;
  for (float f = 0.93f * coin.hz; f <= 1.10f * coin.hz; f += 0.005f * coin.hz)
    best = std::max(best, Level(mono, rate, f, from, to));
  return best;
}

// Every payment in the run's report is heard as the coin, at its moment. The
// recording starts with the device, and its first sound (the music, from the
// first frames) stands for game time 0; that mark is late by up to a few
// frames (the music fades in from silence), so the coin, which has no start
// delay, must set in between 0.25 s before the payment's game time and 0.05 s
// after it. The purchase chime that often follows a payment sets in 0.25 s
// or more after it, too late to pass for the coin.
void ExpectTheCoinAtEveryPayment(const Recording& r, const fs::path& report, const CoinClip& coin) {
  ASSERT_GT(coin.hz, 0.0f) << "the shipped coin clip did not load";
  constexpr float kSlice = 0.03f;  // seconds listened to at a time
  std::vector<float> mono;
  for (std::size_t i = 0; i < r.samples.size(); i += r.channels) mono.push_back(r.samples[i]);
  const auto first = std::find_if(mono.begin(), mono.end(), [](float v) { return std::abs(v) > 1e-4f; });
  ASSERT_NE(first, mono.end()) << "nothing was heard";
  const float start = static_cast<float>(first - mono.begin()) / r.rate;
  const float end = static_cast<float>(mono.size()) / r.rate;

  // What the coin's band holds without a coin: the median over the recording.
  std::vector<float> bands;
  for (float t = start + 0.5f; t + kSlice < end; t += kSlice) bands.push_back(CoinBand(mono, r.rate, coin, t, kSlice));
  ASSERT_GT(bands.size(), 10u);
  std::nth_element(bands.begin(), bands.begin() + bands.size() / 2, bands.end());
  const float usual = bands[bands.size() / 2];

  const nlohmann::json payments = nlohmann::json::parse(spa_test::ReadWhole(report)).at("payments");
  ASSERT_FALSE(payments.empty()) << "the autoplay run paid nothing: nothing to listen for";
  for (const auto& payment : payments) {
    const float time = payment.at("time").get<float>(), paid = start + time;
    float heard = 0.0f, at = 0.0f;
    for (float t = paid - 0.25f; t <= paid + 0.05f; t += 0.01f) {
      const float band = CoinBand(mono, r.rate, coin, t, kSlice);
      if (band > heard) {
        heard = band;
        at = t - paid;
      }
    }
    std::printf("payment at %.3f s: the %.0f Hz band peaks at %.5f (%+.2f s), usually %.5f\n", time, coin.hz, heard,
                at, usual);
    EXPECT_GT(heard, 30.0f * usual) << "no coin heard at the payment at " << time << " s";
  }
  // Both music tracks are 4 s loops: only a looping track is still heard in
  // the last second of the run.
  const auto from = static_cast<std::size_t>((start + 7.0f) * r.rate), to = static_cast<std::size_t>((start + 7.8f) * r.rate);
  ASSERT_LT(to, mono.size());
  const float music = Rms(std::vector<float>(mono.begin() + from, mono.begin() + to));
  std::printf("music from 7 s to 7.8 s: RMS %.4f\n", music);
  EXPECT_GT(music, 0.01f) << "the music stopped before the run ended";
}

spa_test::ChildResult SpaSave(const std::vector<std::string>& args) {
  spa_test::ChildProcess tool(spa_test::SpaBinary().parent_path() / "spa-save", args);
  return tool.Wait(std::chrono::seconds(20));
}

TEST(SoundRecording, AutoplaySoundsTheCoinAtEachPaymentOverLoopingMusicAndTheSwitchOrMuteSilenceIt) {
  const fs::path xvfbRun = "/usr/bin/xvfb-run";
  if (!fs::exists(xvfbRun)) GTEST_SKIP() << "xvfb-run is not installed (package xvfb)";
  ASSERT_FALSE(spa_test::SpaBinary().empty()) << "SPA_BIN_DIR is not set; run the tests through ctest";
  struct Run {
    const char* what;
    bool soundDisabledInSave;
    std::vector<std::string> extraArgs;
    bool heard;
  } runs[] = {
      {"autoplay in the window", false, {}, true},
      {"SoundDisabled = 1 in the save", true, {}, false},
      {"--mute", false, {"--mute"}, false},
  };
  const CoinClip coin = LoadCoin();
  for (const Run& run : runs) {
    spa_test::ScratchDir dir;
    const fs::path save = dir.path() / "Data" / "PlayerData.dat";
    if (run.soundDisabledInSave) {
      fs::create_directories(save.parent_path());
      const auto wrote = SpaSave({"write", save.string(), "SoundDisabled=1"});
      ASSERT_TRUE(wrote.exited && wrote.exitCode == 0) << wrote.err;
    }
    const fs::path wave = dir.path() / "heard.wav";
    const fs::path conf = dir.path() / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers=wave\n[wave]\nfile=" << wave.string() << "\n";
    std::vector<std::string> args = {"-a", "-s", "-screen 0 1280x1024x24", spa_test::SpaBinary().string(),
                                     "--autoplay", "--seconds", "8", "--seed", "7", "--data-dir", dir.path().string()};
    args.insert(args.end(), run.extraArgs.begin(), run.extraArgs.end());
    const fs::path report = dir.path() / "report.json";
    if (run.heard) args.insert(args.end(), {"--report", report.string()});
    spa_test::ChildProcess game(xvfbRun, args, {},
                                {"ALSOFT_CONF=" + conf.string(), "ALSOFT_DRIVERS=wave"});
    const auto result = game.Wait(std::chrono::seconds(60));
    ASSERT_TRUE(result.exited && result.exitCode == 0) << run.what << ": " << result.err;

    const auto recording = ReadWave(wave);
    ASSERT_TRUE(recording.has_value()) << run.what << ": no recording at " << wave;
    ASSERT_GT(recording->samples.size(), static_cast<std::size_t>(recording->rate)) << run.what;
    const float rms = Rms(recording->samples);
    if (run.heard) {
      EXPECT_GT(rms, 0.01f) << run.what;
      ExpectTheCoinAtEveryPayment(*recording, report, coin);
    } else {
      EXPECT_EQ(rms, 0.0f) << run.what;
    }

    const auto dump = SpaSave({"dump", save.string()});
    ASSERT_TRUE(dump.exited && dump.exitCode == 0) << dump.err;
    const std::string expected = run.soundDisabledInSave ? "SoundDisabled=1" : "SoundDisabled=0";
    EXPECT_NE(dump.out.find(expected), std::string::npos) << run.what << ": the saved switch is kept\n" << dump.out;
  }
}

}  // namespace
