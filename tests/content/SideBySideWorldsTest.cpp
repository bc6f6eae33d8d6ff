// Two games in one process, on two threads at once: each in its own world,
// booted by the game's own start-up, played by the same taps with the same
// seed, must write the same save file byte for byte. A shared static
// anywhere in the game would make them hear each other's coins or draw each
// other's random numbers.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "content/GameBoot.h"
#include "debug/Autoplay.h"
#include "debug/TapScript.h"
#include "engine/platform/Application.h"
#include "engine/random/Random.h"
#include "engine/frame/Runtime.h"
#include "engine/world/World.h"

namespace {

// Serve the first visitor by hand, then let the game play itself.
const char* kTaps =
    "0.5 tap @Play\n"
    "9.0 tap @Seat 1\n"
    "9.5 tap @Table 1\n";

struct GameResult {
  std::string save;   // the save file's bytes after the quit notice
  std::string error;  // why the game could not be played
};

// One whole game in a world of its own on the calling thread: start-up, 90
// seconds of play at 60 frames a second, the quit notice that saves.
GameResult PlayOneGame(const std::filesystem::path& dataDir, std::uint64_t seed) {
  GameResult result;
  engine::World world;
  engine::World::Scope current(world);
  engine::Application::SetPersistentDataPath(dataDir.string());
  engine::Random::Seed(seed);
  engine::Application::SetSplashFinished(true);  // as the headless loop does: nothing is shown
  Debug::TapScript script;
  if (!Debug::TapScript::Parse("taps.txt", kTaps, script, result.error)) return result;
  Content::GameBoot::BeforeSceneLoad();
  if (!Content::GameBoot::LoadScene(Content::BootOptions{}, result.error)) return result;
  script.Start();
  Debug::Autoplay::Start();
  for (int frame = 0; frame < 90 * 60; ++frame) engine::Runtime::Get().RunFrame(1.0f / 60.0f);
  engine::Application::PauseChanged().OnNext(true);
  std::ifstream in(dataDir / "Data" / "PlayerData.dat", std::ios::binary);
  result.save.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return result;
}

std::int64_t BalanceIn(const std::string& save) {
  std::int64_t balance = 0;  // SoftCurrency: 8 little-endian bytes at offset 341
  for (int i = 7; i >= 0; --i) balance = balance * 256 + static_cast<unsigned char>(save[341 + i]);
  return balance;
}

}  // namespace

TEST(SideBySideWorlds, TwoGamesOnTwoThreadsWithTheSameSeedAndTapsSaveTheSameBytes) {
  char pattern[] = "/tmp/spa-worlds-XXXXXX";
  const std::filesystem::path scratch = mkdtemp(pattern);
  GameResult results[3];
  {
    // The third game has another seed: proof that the comparison can tell.
    std::jthread first([&] { results[0] = PlayOneGame(scratch / "a", 42); });
    std::jthread second([&] { results[1] = PlayOneGame(scratch / "b", 42); });
    std::jthread third([&] { results[2] = PlayOneGame(scratch / "c", 7); });
  }
  for (const GameResult& r : results) ASSERT_TRUE(r.error.empty()) << r.error;
  ASSERT_EQ(results[0].save.size(), 545u);
  EXPECT_EQ(results[0].save, results[1].save);
  EXPECT_NE(results[0].save, results[2].save);
  EXPECT_GT(BalanceIn(results[0].save) + 0, 0) << "the game was played: visitors paid";
  std::error_code ec;
  std::filesystem::remove_all(scratch, ec);
}
