// The real game in a window recorded by OpenAL Soft's wave-file driver: eight
// seconds of autoplay are heard; with the sound switch off in the save, or
// with --mute, the recording is silent, and --mute leaves the saved switch as
// it was. Each run gets an X server of its own (xvfb-run): the game holds its
// sound while its window has no focus, and the windows of tests running
// beside it on a shared display would take the focus away.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>

#include "app/ChildProcess.h"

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

spa_test::ChildResult SpaSave(const std::vector<std::string>& args) {
  spa_test::ChildProcess tool(spa_test::SpaBinary().parent_path() / "spa-save", args);
  return tool.Wait(std::chrono::seconds(20));
}

TEST(SoundRecording, AutoplayIsHeardAndTheSoundSwitchOrMuteSilenceIt) {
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
