#include "app/WindowLoop.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/FrameLimit.h"
#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/StopSignals.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UILayer.h"

namespace App {
namespace {

// Hands window events to the game; returns false when the player closed it.
// A left press is a tap (touch screens arrive as the same mouse events).
bool PumpEvents(const GameWindow& window) {
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) {
      keepRunning = false;
    } else if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
      const glm::vec2 canvas = engine::UILayer::CanvasSize();
      float x = 0.0f;
      float y = 0.0f;
      window.WindowToCanvas(event.button.x, event.button.y, canvas.x, canvas.y, x, y);
      GameSession::QueueTap(x, y);
    } else if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: GameSession::NotifyFocus(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: GameSession::NotifyFocus(true); break;
        case SDL_WINDOWEVENT_MINIMIZED: GameSession::NotifyMinimised(true); break;
        case SDL_WINDOWEVENT_RESTORED: GameSession::NotifyMinimised(false); break;
        default: break;
      }
    }
  }
  return keepRunning;
}

}  // namespace

int WindowLoop::Run(const LaunchOptions& options, const std::filesystem::path& dataDir) {
  GameWindow window;
  std::string error;
  bool noDisplay = false;
  if (!window.Open(error, noDisplay)) {
    if (noDisplay) {
      std::fprintf(stderr,
                   "spa: no display is available (%s).\n"
                   "spa: run with --headless to play without a window.\n",
                   error.c_str());
    } else {
      std::fprintf(stderr, "spa: %s\n", error.c_str());
    }
    return 1;
  }
  std::string bootError;
  if (!GameSession::Boot(bootError)) {
    std::fprintf(stderr, "spa: cannot start the game: %s\n", bootError.c_str());
    return 1;
  }
  engine::Runtime& runtime = engine::Runtime::Get();
  runtime.AddStepHook(engine::FrameStep::Render, [&window] { window.Clear(); });

  std::printf("spa: window open (OpenGL %s), data in %s\n", window.ContextVersion().c_str(),
              dataDir.string().c_str());
  std::fflush(stdout);

  FrameLimit limit(options.frames, options.seconds);
  const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  while (PumpEvents(window) && !StopSignals::IsStopRequested() && !limit.IsReached()) {
    const Uint64 now = SDL_GetPerformanceCounter();
    const float dt = std::clamp(static_cast<float>((now - last) / ticksPerSecond), 0.0f,
                                kMaxFrameDelta);
    last = now;
    GameSession::RunFrame(dt);
    window.Present();
    limit.CountFrame(dt);
  }
  GameSession::NotifyQuit();
  std::printf("spa: stopped after %lld frames\n", static_cast<long long>(limit.framesRun()));
  // The hook holds the window, which goes away with this scope.
  runtime.ClearStepHooks(engine::FrameStep::Render);
  return 0;
}

}  // namespace App
