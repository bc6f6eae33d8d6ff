#include "app/HeadlessLoop.h"

#include <cstdio>
#include <string>

#include "app/ExitStatus.h"
#include "app/FrameLimit.h"
#include "app/GameSession.h"
#include "app/StopSignals.h"
#include "engine/platform/Application.h"

namespace App {

int HeadlessLoop::Run(const LaunchOptions& options, const std::filesystem::path& dataDir) {
  // Nothing is shown, so there is no splash to wait for.
  engine::Application::SetSplashFinished(true);
  std::string bootError;
  if (!GameSession::Boot(bootError)) {
    std::fprintf(stderr, "spa: cannot start the game: %s\n", bootError.c_str());
    return kExitCannotStart;
  }
  // Scripts wait for this line before they signal the process.
  std::printf("spa: running headless, data in %s\n", dataDir.string().c_str());
  std::fflush(stdout);

  FrameLimit limit(options.frames, options.seconds);
  while (!StopSignals::IsStopRequested() && !limit.IsReached()) {
    GameSession::RunFrame(kFrameDelta);
    limit.CountFrame(kFrameDelta);
  }
  const bool wroteAll = GameSession::NotifyQuit();
  std::printf("spa: stopped after %lld frames\n", static_cast<long long>(limit.framesRun()));
  return wroteAll ? kExitOk : kExitNotSaved;
}

}  // namespace App
