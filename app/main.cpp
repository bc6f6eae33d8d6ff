// The spa game's executable: parse the command line, prepare the data
// directory and the random seed, then hand over to the window or the
// headless loop. Exit status: 0 played and saved, 1 no window could be
// opened or the content could not be loaded, 2 a bad command line or an
// unusable data directory.

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DataDirectory.h"
#include "app/GameSession.h"
#include "app/HeadlessLoop.h"
#include "app/StopSignals.h"
#include "app/WindowLoop.h"
#include "content/level/LevelFiles.h"
#include "engine/world/World.h"

#include <iostream>

namespace {

std::uint64_t SeedFromClock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks);
}

}  // namespace

int main(int argc, char** argv) {
  // The one game this process runs; it outlives both loops, so the save on
  // the way out still finds it.
  engine::World world;
  engine::World::Scope current(world);
  App::StopSignals::Install();

  const std::vector<std::string_view> args(argv + 1, argv + argc);
  const App::ParseResult parsed = App::CommandLine::Parse(args);
  if (!parsed.IsOk()) {
    std::fprintf(stderr, "spa: %s\n\n%s", parsed.error.c_str(), App::CommandLine::Usage().c_str());
    return 2;
  }
  const App::LaunchOptions& options = parsed.options;
  if (options.help) {
    std::fputs(App::CommandLine::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::printf("spa %s\n", SPA_VERSION);
    return 0;
  }

  if (options.validate) return Content::ValidateLevelFiles(options.validateFiles, std::cout);

  std::string error;
  if (!App::GameSession::PrepareExtras(options, error)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return 2;
  }
  const auto dataDir = App::DataDirectory::Prepare(options.dataDir, error);
  if (!dataDir) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return 2;
  }
  App::GameSession::Configure(*dataDir, options.seed ? *options.seed : SeedFromClock());

  return options.headless ? App::HeadlessLoop::Run(options, *dataDir)
                          : App::WindowLoop::Run(options, *dataDir);
}
