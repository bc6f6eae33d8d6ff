#ifdef __EMSCRIPTEN__

#include "app/web/WebLoop.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "app/ExitStatus.h"
#include "app/FocusInput.h"
#include "app/GameSession.h"
#include "app/GameWindow.h"
#include "app/render/FrameRenderer.h"
#include "debug/ObjectLookup.h"
#include "engine/frame/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Translations.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"
#include "spa/Seats.h"
#include "spa/Tables.h"

namespace App {
namespace {

using Spa::BasicMassageTable;
using Spa::BasicPlace;
using Spa::BasicVisitor;
using Spa::GlobalConstants;
using Spa::Seats;
using Spa::Tables;

constexpr float kMaxFrameDelta = 0.1f;  // seconds; a tab that stalled does not throw the game forward

// The one game of the page. It lives until the page goes away, so it is made
// once and never freed; the browser calls back into it from its events.
struct Page {
  GameWindow window;
  FrameRenderer renderer;
  double lastMs = 0.0;
  glm::vec2 mouse{-1.0f};
  bool mouseHeld = false;
  bool firstFrameShown = false;
  bool hidden = false;
  FocusInput focus;  // keys and the browser's gamepads move the focus ring
  std::filesystem::file_time_type savedAt{};  // the save file's time when it last went to IndexedDB
};
Page* thePage = nullptr;

void TapAt(const Page& page, glm::vec2 drawablePixel) {
  if (const auto canvas = page.renderer.viewport().DrawableToCanvas(drawablePixel)) {
    GameSession::QueueTap(canvas->x, canvas->y);
  }
}

void PumpEvents(Page& page) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (page.focus.Handle(event)) continue;
    switch (event.type) {
      case SDL_MOUSEBUTTONDOWN:
        // A touch also arrives as SDL_FINGERDOWN; its mouse copy is skipped.
        if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
          page.mouse = page.window.WindowToDrawable(static_cast<float>(event.button.x),
                                                    static_cast<float>(event.button.y));
          page.mouseHeld = true;
          TapAt(page, page.mouse);
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) page.mouseHeld = false;
        break;
      case SDL_FINGERDOWN: {
        const glm::vec2 drawable = page.window.DrawableSize();
        TapAt(page, {event.tfinger.x * drawable.x, event.tfinger.y * drawable.y});
        break;
      }
      case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
          page.mouse = page.window.WindowToDrawable(static_cast<float>(event.motion.x),
                                                    static_cast<float>(event.motion.y));
        }
        break;
      default: break;
    }
  }
}

// The canvas takes the whole page: its size follows the browser window.
void FollowPageSize() {
  const int width = EM_ASM_INT({ return window.innerWidth; });
  const int height = EM_ASM_INT({ return window.innerHeight; });
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  if (window == nullptr || width <= 0 || height <= 0) return;
  int currentWidth = 0;
  int currentHeight = 0;
  SDL_GetWindowSize(window, &currentWidth, &currentHeight);
  if (currentWidth != width || currentHeight != height) SDL_SetWindowSize(window, width, height);
}

// After each save the file system copy goes to IndexedDB; the write itself
// went through the game's atomic path (temporary file, flush, rename).
void StoreSaveIfChanged(Page& page, bool force) {
  std::error_code ec;
  const auto at = std::filesystem::last_write_time(Profile::PlayerProfile::FullPath(), ec);
  if (ec) return;
  if (!force && at == page.savedAt) return;
  page.savedAt = at;
  EM_ASM({ Module['spaSyncSave'](); });
}

// Out of sight the browser stops the frames: the game is told it is paused
// and saves at once, as no frame may follow (the tab may be closed).
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
  if (thePage == nullptr) return EM_FALSE;
  const bool hidden = event->hidden != 0;
  if (hidden == thePage->hidden) return EM_FALSE;
  thePage->hidden = hidden;
  GameSession::NotifyFocus(!hidden);
  GameSession::NotifyMinimised(hidden);
  if (hidden) {
    if (const std::string error = Profile::PlayerProfile::FinalSave(); !error.empty()) {
      std::fprintf(stderr, "spa: the game could not be saved: %s\n", error.c_str());
    }
    StoreSaveIfChanged(*thePage, true);
  }
  // The page's time jumped while hidden; the next frame starts afresh.
  thePage->lastMs = emscripten_get_now();
  return EM_FALSE;
}

void Frame(void* arg) {
  Page& page = *static_cast<Page*>(arg);
  FollowPageSize();
  PumpEvents(page);
  const double now = emscripten_get_now();
  const float dt = std::clamp(static_cast<float>((now - page.lastMs) / 1000.0), 0.0f, kMaxFrameDelta);
  page.lastMs = now;
  GameSession::RunFrame(dt);
  page.window.Present();
  StoreSaveIfChanged(page, false);
  if (!page.firstFrameShown) {
    page.firstFrameShown = true;
    // The browser test and the start-up measurement wait for this mark.
    EM_ASM({
      Module['spaFirstFrameMs'] = performance.now();
      if (Module['onSpaFirstFrame']) Module['onSpaFirstFrame']();
    });
    std::printf("spa: first frame\n");
    std::fflush(stdout);
  }
}

// Where a tap on `object` lands, in CSS pixels from the canvas's top-left.
bool CssPointOf(const engine::SceneObject* object, double& x, double& y) {
  glm::vec2 canvas;
  if (thePage == nullptr || object == nullptr || !Debug::ObjectLookup::TapPoint(object, canvas)) return false;
  const glm::vec2 drawable = thePage->renderer.viewport().CanvasToTopLeft(canvas);
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &width, &height);
  const glm::vec2 size = thePage->window.DrawableSize();
  x = drawable.x * width / std::max(size.x, 1.0f);
  y = drawable.y * height / std::max(size.y, 1.0f);
  return true;
}

// A seated visitor that can be sent now, and a free table that suits it.
bool SendablePair(BasicVisitor*& visitor, BasicMassageTable*& table) {
  Seats* seats = Seats::Instance();
  Tables* tables = Tables::Instance();
  if (seats == nullptr || tables == nullptr) return false;
  for (const auto& seatHandle : seats->placeList) {
    BasicPlace* seat = seatHandle.Get();
    if (seat == nullptr || !seat->sceneObject()->activeInHierarchy()) continue;
    BasicVisitor* candidate = seat->visitor.Get();
    if (candidate == nullptr || !candidate->IsInteractable() || candidate->place.Get() != seat) continue;
    for (const auto& tableHandle : tables->placeList) {
      auto* free = dynamic_cast<BasicMassageTable*>(tableHandle.Get());
      if (free == nullptr || !free->sceneObject()->activeInHierarchy() || !free->IsFree()) continue;
      if (!GlobalConstants::IsCompatible(candidate->Preference(), free->Preference())) continue;
      visitor = candidate;
      table = free;
      return true;
    }
  }
  return false;
}

}  // namespace

int WebLoop::Run(const LaunchOptions& options, const std::filesystem::path& dataDir) {
  (void)options;
  auto* page = new Page;
  std::string error;
  bool noDisplay = false;
  if (!page->window.Open(GameWindow::kDefaultWidth, GameWindow::kDefaultHeight, error, noDisplay) ||
      !page->renderer.CreateScreenLayer(error) ||
      !page->renderer.CreateScene(page->window.IsSoftware() && page->window.Samples() <= 1, false, error)) {
    std::fprintf(stderr, "spa: %s\n", error.c_str());
    return kExitCannotStart;
  }
  GameSession::SetScreenMetrics(page->window.ScreenMetrics());
  if (!GameSession::Boot(error)) {
    std::fprintf(stderr, "spa: cannot start the game: %s\n", error.c_str());
    return kExitCannotStart;
  }
  engine::Runtime::Get().AddStepHook(engine::FrameStep::Render, [page] {
    page->renderer.Draw(page->window.DrawableSize(), page->mouse, page->mouseHeld);
  });
  std::error_code ec;
  page->savedAt = std::filesystem::last_write_time(Profile::PlayerProfile::FullPath(), ec);
  thePage = page;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, OnVisibility);
  std::printf("spa: page open (%s), data in %s\n", page->window.ContextVersion().c_str(), dataDir.string().c_str());
  std::fflush(stdout);
  page->lastMs = emscripten_get_now();
  emscripten_set_main_loop_arg(Frame, page, 0, 0);
  return kExitOk;
}

}  // namespace App

// For the page and its tests: the game's state as JSON text, and where to
// click to reach a thing ("visitor" and "table": a pair that can be matched
// now; otherwise an object's name, such as "Play").
extern "C" {

EMSCRIPTEN_KEEPALIVE const char* spa_web_state() {
  static std::string text;
  text = "{\"balance\":" + std::to_string(Profile::PlayerProfile::SoftCurrency()) +
         ",\"level\":" + std::to_string(Profile::PlayerProfile::CurrentLevel()) +
         ",\"language\":\"" + engine::Translations::Language() + "\"" +
         ",\"reducedMotion\":" + (Profile::PlayerSettings::ReducedMotion() ? "true" : "false") +
         ",\"firstFrame\":" + (App::thePage != nullptr && App::thePage->firstFrameShown ? "true" : "false") + "}";
  return text.c_str();
}

EMSCRIPTEN_KEEPALIVE const char* spa_web_point(const char* what) {
  using App::BasicMassageTable;
  using App::BasicVisitor;
  static std::string text;
  text.clear();
  const std::string name = what != nullptr ? what : "";
  const engine::SceneObject* object = nullptr;
  BasicVisitor* visitor = nullptr;
  BasicMassageTable* table = nullptr;
  if (name == "visitor" || name == "table") {
    if (App::SendablePair(visitor, table)) object = name == "visitor" ? visitor->sceneObject() : table->sceneObject();
  } else {
    object = Debug::ObjectLookup::Find(name);
  }
  double x = 0.0;
  double y = 0.0;
  if (App::CssPointOf(object, x, y)) text = std::to_string(x) + "," + std::to_string(y);
  return text.c_str();
}
}

#endif
