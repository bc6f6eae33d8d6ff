// The spa game's executable: parse the command line, prepare the data
// directory and the random seed, then hand over to the window or the
// headless loop. Exit statuses: app/ExitStatus.h.

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirLock.h"
#include "app/DataDirectory.h"
#include "app/ExitStatus.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignals.h"
#include "app/SystemPreferences.h"
#include "app/WindowLoop.h"
#include "app/web/WebLoop.h"
#include "app/audio/SoundOutput.h"
#include "content/Languages.h"
#include "content/level/LevelFiles.h"
#include "engine/platform/Application.h"
#include "debug/Replay.h"
#include "engine/log/Printable.h"
#include "engine/world/World.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

namespace {

std::uint64_t SeedFromClock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks);
}

// A test aid: SPA_SAVE_INTERVAL=S saves every S seconds of game time instead
// of every minute (0: every frame), so that a test can kill the game while
// it writes. Anything but a number of seconds is ignored with a message.
void ApplySaveIntervalFromEnvironment() {
  const char* text = std::getenv("SPA_SAVE_INTERVAL");
  if (text == nullptr || *text == '\0') return;
  char* end = nullptr;
  const double seconds = std::strtod(text, &end);
  if (*end != '\0' || !(seconds >= 0.0) || seconds > 1e9) {
    std::fprintf(stderr, "spa: ignoring SPA_SAVE_INTERVAL=%s (not a number of seconds)\n", text);
    return;
  }
  Profile::PlayerProfile::SetSaveInterval(seconds);
}

// SIGINT or SIGTERM while start-up was still reading (a tap script from a
// pipe that never ends, say): nothing ran, so nothing needs saving.
int StoppedBeforeStart() {
  std::fputs("spa: stopped before the game started\n", stderr);
  return App::kExitOk;
}

// A player who started the game from a desktop icon sees no terminal. The
// box waits for its button; nothing has started, so a stop signal may end
// the process as it would any other program. Without a display it fails at
// once and stderr has said it all.
void ShowStartError(std::string message) {
  std::signal(SIGINT, SIG_DFL);
  std::signal(SIGTERM, SIG_DFL);
  // A box as wide as the screen is hard to read: one sentence a line.
  for (std::size_t at = 0; (at = message.find_first_of(";.", at)) != std::string::npos; ++at) {
    if (at + 1 < message.size() && message[at + 1] == ' ') message[at + 1] = '\n';
  }
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Spa", message.c_str(), nullptr);
}

// A checksum of the level files the game plays, in play order, so that a
// replay notices when it meets other levels than it was recorded with.
std::uint64_t LevelFilesChecksum(const App::LaunchOptions& options) {
  std::uint64_t hash = Debug::Fnv1a64({});
  const std::string dir = options.levels ? *options.levels : engine::Application::ContentDirectory() + "levels";
  for (const std::string& file : Content::ListLevelFiles(dir)) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    hash = Debug::Fnv1a64(bytes, hash);
  }
  return hash;
}

}  // namespace

int main(int argc, char** argv) {
  // The one game this process runs; it outlives both loops, so the save on
  // the way out still finds it.
#ifdef __EMSCRIPTEN__
  // In the browser main returns while the page goes on playing: the game
  // must outlive this frame.
  engine::World& world = *new engine::World;
  [[maybe_unused]] auto& current = *new engine::World::Scope(world);
#else
  engine::World world;
  engine::World::Scope current(world);
#endif
  App::StopSignals::Install();

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const App::ParseResult parsed = App::CommandLine::Parse(args);
  if (!parsed.IsOk()) {
    std::fprintf(stderr, "spa: %s\n\n%s", parsed.error.c_str(), App::CommandLine::Usage().c_str());
    return App::kExitUsage;
  }
  const App::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::fputs(App::CommandLine::Usage().c_str(), stdout);
    return App::kExitOk;
  }
  if (options.version) {
    std::printf("spa %s\n", SPA_VERSION);
    return App::kExitOk;
  }

  if (options.validate) return Content::ValidateLevelFiles(options.validateFiles, std::cout);

  std::string error;
  if (!App::GameSession::PrepareExtras(options, error)) {
    if (App::StopSignals::IsStopRequested()) return StoppedBeforeStart();
    std::fprintf(stderr, "spa: %s\n", engine::Printable(error).c_str());  // quotes the script
    return App::kExitUsage;
  }
  if (App::StopSignals::IsStopRequested()) return StoppedBeforeStart();
  auto dataDir = App::DataDirectory::Prepare(options.dataDir, error);
  // A replay puts its own starting save in place: without a directory of
  // the player's choosing it plays in one of its own, so the player's save
  // is never touched.
  if (dataDir && options.replay && !options.dataDir) {
    const std::string stem = std::filesystem::path(*options.replay).stem().string();
    dataDir = App::DataDirectory::Prepare((*dataDir / "replays" / (stem.empty() ? "replay" : stem)).string(), error);
  }
  if (!dataDir) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return App::kExitUsage;
  }
  // Held until main returns; the kernel lets it go if the process dies.
  // Taken before anything (a replay's starting save) is written there.
  App::DataDirLock lock;
  std::string lockWarning;
  if (!lock.Acquire(*dataDir, error, lockWarning)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    if (!options.headless) ShowStartError(error);
    return App::kExitUsage;
  }
  if (!lockWarning.empty()) std::fprintf(stderr, "spa: %s\n", lockWarning.c_str());
  const std::uint64_t seed = App::GameSession::ReplaySeed().value_or(options.seed ? *options.seed : SeedFromClock());
  App::GameSession::Configure(*dataDir, seed);
  if (!App::GameSession::PrepareReplay(Profile::PlayerProfile::FullPath(), Profile::PlayerSettings::Path(),
                                       !options.dataDir, LevelFilesChecksum(options), SPA_VERSION, error)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return App::kExitUsage;
  }
  ApplySaveIntervalFromEnvironment();
  // The disk's flush is the slowest part of a save: the frame does not wait for it.
  Profile::PlayerProfile::SetWriteBehind(true);
  // Before the scene is built: its texts are translated as they are set.
  Profile::PlayerSettings::SetSystemReducedMotion(App::SystemPreferences::ReducedMotion());
  Profile::PlayerSettings::Load();
  Content::Languages::Apply(Content::Languages::Choose(options.lang, App::SystemPreferences::Language()));
  App::SoundOutput::Open(options.mute);

  App::LaunchOptions run = options;
  // A replay runs as many frames as its recording did.
  if (const auto frames = App::GameSession::ReplayFrames()) {
    run.frames = *frames;
    run.seconds.reset();
  }
#ifdef __EMSCRIPTEN__
  return App::WebLoop::Run(run, *dataDir);
#endif
  const int status = run.headless ? App::HeadlessLoop::Run(run, *dataDir) : App::WindowLoop::Run(run, *dataDir);
  if (status == App::kExitOk && App::GameSession::ReplayDiffered()) return App::kExitReplayDiffers;
  return status;
}
