#include "app/WindowLoop.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <sys/prctl.h>
#include <time.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>

#include "app/ControllerRumble.h"
#include "app/FocusInput.h"
#include "app/ExitStatus.h"
#include "app/FrameLimit.h"
#include "app/FramePacer.h"
#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/StopSignals.h"
#include "app/UrlOpener.h"
#include "app/VirtualPad.h"
#include "app/render/FrameRenderer.h"
#include "app/render/FrameStats.h"
#include "app/render/Screenshot.h"
#include "app/ui/DebugConsole.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Haptics.h"
#include "engine/frame/Runtime.h"

namespace App {
namespace {

struct LoopState {
  bool screenshotRequested = false;  // F12: written after the next drawn frame
  glm::vec2 mouse{-1.0f};            // drawable pixels; negative while outside
  bool mouseHeld = false;            // left button down now
  bool mousePressed = false;         // pressed since the last drawn frame (a click within one frame counts)
  DebugConsole console;              // F1
  FramePacer pacer;                  // when the next frame may start; rests the game
  bool restsWhenAway = true;         // false: --run-in-background
  FocusInput focus;                  // keys and game controllers move the focus ring
  bool traceFocus = false;           // --trace-focus
  const engine::SceneObject* traced = nullptr;  // the stop last printed; compared, never followed
};

// --trace-focus: one line each time the ring moves to another stop.
void TraceFocus(LoopState& state) {
  const engine::FocusTarget* focused = engine::FocusNavigator::Focused();
  const engine::SceneObject* object = focused != nullptr ? focused->object.Get() : nullptr;
  if (object == state.traced) return;
  state.traced = object;
  if (object == nullptr) return;
  std::printf("spa: focus on %s\n", std::string(object->GetName()).c_str());
  std::fflush(stdout);
}

// Queues a tap at a drawable pixel when it lands on the canvas; the bars
// around it are not part of the game.
void TapAt(const FrameRenderer& renderer, glm::vec2 drawablePixel) {
  // The conversion yields nothing for a pixel outside the canvas, so such a tap is dropped.
  if (const auto canvas = renderer.viewport().DrawableToCanvas(drawablePixel)) {
    GameSession::QueueTap(canvas->x, canvas->y);
  }
}

bool IsAltEnter(const SDL_KeyboardEvent& key) {
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT) != 0;
}

// The game hears of focus and minimising; the pacer rests it meanwhile,
// unless it runs in the background.
void FocusChanged(LoopState& state, bool focused) {
  if (state.restsWhenAway) state.pacer.SetFocused(focused, FramePacer::Clock::now());
  GameSession::NotifyFocus(focused);
}

void MinimisedChanged(LoopState& state, bool minimised) {
  if (state.restsWhenAway) state.pacer.SetMinimised(minimised, FramePacer::Clock::now());
  GameSession::NotifyMinimised(minimised);
}

// Hands window events to the game; returns false when the player closed it.
bool PumpEvents(GameWindow& window, const FrameRenderer& renderer, LoopState& state) {
  bool keepRunning = true;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (state.focus.Handle(event)) continue;
    switch (event.type) {
      case SDL_QUIT: keepRunning = false; break;
      case SDL_MOUSEBUTTONDOWN:
        // Touches arrive as SDL_FINGERDOWN too; their mouse copies are skipped.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          const glm::vec2 at =
              window.WindowToDrawable(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
          state.mouse = at;
          state.mouseHeld = true;
          state.mousePressed = true;
          // A click on the open console is the console's, not a tap on the spa.
          if (!state.console.Covers(at)) TapAt(renderer, at);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) state.mouseHeld = false;
        break;
      case SDL_FINGERDOWN: {
        const glm::vec2 drawable = window.DrawableSize();
        TapAt(renderer, {event.tfinger.x * drawable.x, event.tfinger.y * drawable.y});
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          state.mouse = window.WindowToDrawable(static_cast<float>(event.motion.x),
                                                static_cast<float>(event.motion.y));
        }
        break;
      case SDL_KEYDOWN:
        if (event.key.repeat != 0) break;
        if (event.key.keysym.sym == SDLK_F11 || IsAltEnter(event.key)) window.ToggleFullscreen();
        if (event.key.keysym.sym == SDLK_F12) state.screenshotRequested = true;
        if (event.key.keysym.sym == SDLK_F1) state.console.Toggle();
        break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_FOCUS_LOST: FocusChanged(state, false); break;
          case SDL_WINDOWEVENT_FOCUS_GAINED: FocusChanged(state, true); break;
          case SDL_WINDOWEVENT_MINIMIZED: MinimisedChanged(state, true); break;
          case SDL_WINDOWEVENT_RESTORED: MinimisedChanged(state, false); break;
          case SDL_WINDOWEVENT_LEAVE: state.mouse = glm::vec2(-1.0f); break;
          default: break;
        }
        break;
      default: break;
    }
  }
  return keepRunning;
}

// Sleeps until `until`, given as an absolute moment on the monotonic clock
// (steady_clock's): a relative sleep would add the time spent between
// reading the clock and going to sleep, and a signal would restart it from
// the beginning.
void SleepUntil(FramePacer::Clock::time_point until) {
  const auto since = until.time_since_epoch();
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
  timespec at{};
  at.tv_sec = static_cast<time_t>(seconds.count());
  at.tv_nsec = static_cast<long>(std::chrono::duration_cast<std::chrono::nanoseconds>(since - seconds).count());
  while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &at, nullptr) == EINTR) {
  }
}

// Holds the frame in hand until the pacer's moment to show it. While the
// game rests the wait wakes for the window's events, so coming back to the
// window (or closing it) is answered at once; false when the player closed it.
bool WaitToShow(GameWindow& window, const FrameRenderer& renderer, LoopState& state) {
  for (;;) {
    const auto now = FramePacer::Clock::now();
    const auto until = state.pacer.ShowAt();
    if (now >= until || StopSignals::IsStopRequested()) return true;
    if (!state.pacer.IsResting()) {
      SleepUntil(until);
      return true;
    }
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(until - now).count();
    if (SDL_WaitEventTimeout(nullptr, static_cast<int>(wait)) != 0 && !PumpEvents(window, renderer, state)) {
      return false;
    }
  }
}

// The kernel lets a sleep end up to the thread's timer slack late (50 us by
// default) to gather wake-ups; the frame's moment is what the player sees,
// so the window loop's thread asks for none while it runs.
class TightTimers {
 public:
  TightTimers() : old_(prctl(PR_GET_TIMERSLACK, 0, 0, 0, 0)) { prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0); }
  ~TightTimers() {
    if (old_ > 0) prctl(PR_SET_TIMERSLACK, static_cast<unsigned long>(old_), 0, 0, 0);
  }
  TightTimers(const TightTimers&) = delete;
  TightTimers& operator=(const TightTimers&) = delete;

 private:
  int old_;  // the slack before, in nanoseconds (negative when unknown)
};

double MsBetween(FramePacer::Clock::time_point from, FramePacer::Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// The next frame of a --screenshots run, numbered from the title card's 0.
void WriteNumberedFrame(const FrameRenderer& renderer, const std::filesystem::path& dir, int& number) {
  char name[32];
  std::snprintf(name, sizeof name, "frame-%05d.png", number++);
  std::string error;
  if (!Screenshot::WriteCanvas(renderer.viewport(), dir / name, error)) std::fprintf(stderr, "spa: %s\n", error.c_str());
}

void WriteScreenshot(const FrameRenderer& renderer, const std::filesystem::path& file) {
  std::string error;
  if (Screenshot::WriteCanvas(renderer.viewport(), file, error)) {
    std::printf("spa: screenshot written to %s\n", file.string().c_str());
    std::fflush(stdout);
  } else {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
  }
}

// With a window the game reaches the desktop: links open in the system's
// opener and vibration rumbles a game controller. Headless runs only record
// both. Installed for the life of this object, which the game's hooks never
// outlive.
struct DesktopServices {
  UrlOpener opener;
  ControllerRumble rumble;
  DesktopServices() {
    // Both hooks capture `this`, so the object must stay at one address; the deleted copy
    // operations ensure that.
    engine::Application::SetUrlOpener([this](std::string_view url) {
      std::string why;
      // A link that cannot be opened costs a warning and nothing more; the game goes on.
      if (!opener.Open(url, why)) engine::Log::Warning("UrlOpener:: Could not open " + std::string(url) + ": " + why);
    });
    engine::Haptics::SetRumbler([this](float seconds) { rumble.Rumble(seconds); });
  }
  // The body runs before the members are destroyed, so the hooks are gone before the opener and
  // the rumbler they call.
  ~DesktopServices() {
    engine::Application::SetUrlOpener(nullptr);
    engine::Haptics::SetRumbler(nullptr);
  }
  DesktopServices(const DesktopServices&) = delete;
  DesktopServices& operator=(const DesktopServices&) = delete;
};

}  // namespace

int WindowLoop::Run(const LaunchOptions& options, const std::filesystem::path& dataDir) {
  // Every frame, the title card first: what a player saw, frame by frame.
  int frameNumber = 0;
  std::optional<std::filesystem::path> frameDir;
  if (options.screenshots) {
    std::error_code made;
    std::filesystem::create_directories(*options.screenshots, made);
    if (made) {
      std::fprintf(stderr, "spa: cannot make %s for the frames: %s\n", options.screenshots->c_str(),
                   made.message().c_str());
      return kExitUsage;
    }
    frameDir = *options.screenshots;
  }
  GameWindow window;
  std::string error;
  bool noDisplay = false;
  const int width = options.window ? options.window->first : GameWindow::kDefaultWidth;
  const int height = options.window ? options.window->second : GameWindow::kDefaultHeight;
  window.UseGles(options.gles);
  if (!window.Open(width, height, error, noDisplay)) {
    if (noDisplay) {
      std::fprintf(stderr,
                   "spa: no display is available (%s).\n"
                   "spa: run with --headless to play without a window.\n",
                   error.c_str());
    } else {
      std::fprintf(stderr, "spa: %s\n", error.c_str());
    }
    return kExitCannotStart;
  }
  // Only a run that asked for the figures keeps them.
  std::optional<FrameStats> stats;
  if (options.frameStats) stats.emplace();
  // The title card is shown first; the spa's programs are compiled and the
  // game is booted while it holds.
  FrameRenderer renderer;
  if (!renderer.CreateScreenLayer(error)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return kExitCannotStart;
  }
  renderer.DrawSplashFrame(window.DrawableSize());
  if (frameDir) WriteNumberedFrame(renderer, *frameDir, frameNumber);
  window.Present();
  if (stats) stats->FrameShown(DrawCounts{}, renderer.uiCounts(), FrameParts{});
  if (!renderer.CreateScene(window.IsSoftware() && window.Samples() <= 1, !options.fullRedraw, error)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return kExitCannotStart;
  }
  GameSession::SetScreenMetrics(window.ScreenMetrics());
  DesktopServices desktop;
  std::string bootError;
  if (!GameSession::Boot(bootError)) {
    std::fprintf(stderr, "spa: cannot start the game: %s\n", bootError.c_str());
    return kExitCannotStart;
  }
  LoopState state;
  if (options.debug) state.console.SetOpen(true);
  state.traceFocus = options.traceFocus;
  std::optional<VirtualPad> pad;
  if (options.virtualPad) {
    pad.emplace();
    if (!pad->Attach(error)) {
      std::fprintf(stderr, "spa: %s\n", error.c_str());
      return kExitCannotStart;
    }
  }
  // A recorded or replayed run never rests: a frame without game time
  // would be a frame the other side does not have.
  state.restsWhenAway = !options.runInBackground && !GameSession::FixedFrameDelta();
  engine::Runtime& runtime = engine::Runtime::Get();
  runtime.AddStepHook(engine::FrameStep::Render, [&window, &renderer, &state] {
    // A pointer gone from the window takes the hover tooltip with it.
    if (!window.PointerInside()) state.mouse = glm::vec2(-1.0f);
    renderer.Draw(window.DrawableSize(), state.mouse, state.mouseHeld || state.mousePressed, &state.console);
    state.mousePressed = false;
    if (state.traceFocus) TraceFocus(state);
  });

  std::printf("spa: window open (OpenGL %s), data in %s\n", window.ContextVersion().c_str(),
              dataDir.string().c_str());
  std::fflush(stdout);

  FrameLimit limit(options.frames, options.seconds);
  bool drewAny = false;
  bool open = true;
  const auto started = std::chrono::steady_clock::now();
  const TightTimers tightTimers;
  while (open && PumpEvents(window, renderer, state) && !StopSignals::IsStopRequested() && !limit.IsReached()) {
    const float paced = state.pacer.FrameStarted(FramePacer::Clock::now());
    // A recorded or replayed run keeps the headless step, so its frames are
    // the same wherever it plays back; the pacer keeps it to the wall clock
    // (at that same rate), so the game does not run ahead of the player and
    // a slow machine plays it in slow motion instead.
    const std::optional<float> fixed = GameSession::FixedFrameDelta();
    const float dt = fixed.value_or(paced);
    state.console.RunPending();
    const auto frameStart = FramePacer::Clock::now();
    GameSession::RunFrame(dt);
    const auto frameDone = FramePacer::Clock::now();
    drewAny = true;
    limit.CountFrame(dt);
    // Read before the swap: the back buffer still holds this frame.
    if (state.screenshotRequested) {
      state.screenshotRequested = false;
      WriteScreenshot(renderer, dataDir / Screenshot::TimestampedName());
    }
    if (options.screenshot && limit.IsReached()) WriteScreenshot(renderer, *options.screenshot);
    if (frameDir) WriteNumberedFrame(renderer, *frameDir, frameNumber);
    // The picture is finished while the frame waits for its moment, so that
    // at the moment the swap only has to hand it over: on a software
    // rasterizer the swap would otherwise wait for the shading first, and
    // every change in a frame's work would show in when it is seen.
    glFinish();
    const auto finished = FramePacer::Clock::now();
    open = WaitToShow(window, renderer, state);
    if (!open) break;
    const auto swapAt = FramePacer::Clock::now();
    window.Present();
    // The pacer is told when the swap began, the moment it asked for; the
    // figures take the moment the swap returned, when the frame is on show.
    const auto showAt = state.pacer.ShowAt();
    state.pacer.FrameShown(swapAt);
    if (stats) {
      const auto presented = FramePacer::Clock::now();
      FrameParts parts;
      parts.sceneMs = renderer.sceneMs();
      parts.uiMs = renderer.uiMs();
      parts.gameMs = MsBetween(frameStart, frameDone) - parts.sceneMs - parts.uiMs;
      parts.finishMs = MsBetween(frameDone, finished);
      parts.presentMs = MsBetween(swapAt, presented);
      parts.lateMs = MsBetween(showAt, swapAt);
      stats->FrameShown(renderer.sceneCounts(), renderer.uiCounts(), parts);
    }
    // Its buttons of this frame are read with the next frame's events.
    if (pad) pad->Drive(std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
  }
  if (options.screenshot && !drewAny) {
    std::fprintf(stderr, "spa: no frame was drawn, so %s was not written\n", options.screenshot->c_str());
  }
  const bool wroteAll = GameSession::NotifyQuit();
  std::printf("spa: stopped after %lld frames\n", static_cast<long long>(limit.framesRun()));
  if (stats) {
    std::fputs(stats->Summary().c_str(), stdout);
    std::printf("scene still layer redraws %lld\n", static_cast<long long>(renderer.stillLayerRedraws()));
    std::printf("ui widgets from the cache %d\n", renderer.cachedWidgets());
  }
  // The hook holds the window and the renderer, which go away with this scope.
  runtime.ClearStepHooks(engine::FrameStep::Render);
  return wroteAll ? kExitOk : kExitNotSaved;
}

}  // namespace App
