#include "app/GameWindow.h"

#include "app/render/SoftwareRenderer.h"

#include <epoxy/gl.h>

#include <cstdlib>
#include <string_view>

namespace App {
namespace {

bool IsSet(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

// SDL falls back to its invisible "offscreen" and "dummy" drivers when there
// is no X or Wayland display; a player would get a window nobody can see.
// Only an explicit SDL_VIDEODRIVER may choose them.
bool IsInvisibleDriver(const char* driver) {
  const std::string_view name = driver != nullptr ? driver : "";
  return name == "offscreen" || name == "dummy";
}

}  // namespace

GameWindow::~GameWindow() {
  DestroyWindowAndContext();
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void GameWindow::DestroyWindowAndContext() {
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
}

bool GameWindow::CreateWindowAndContext(int width, int height, int samples, bool depth, std::string& error) {
#ifdef __EMSCRIPTEN__
  // OpenGL ES 3.0 is WebGL 2 in the page's canvas.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles_ ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, depth ? 24 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 1 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 1 ? samples : 0);

  // Hidden and untitled until Open has settled on it, so nothing outside
  // (a window manager, a test looking for the game's window) meets a window
  // that is about to be replaced.
#ifdef __EMSCRIPTEN__
  // The page's one canvas: nothing outside sees it being replaced.
  constexpr Uint32 kHidden = 0;
#else
  constexpr Uint32 kHidden = SDL_WINDOW_HIDDEN;
#endif
  window_ = SDL_CreateWindow("", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | kHidden);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string(gles_ ? "cannot create an OpenGL ES 3.0 context: " : "cannot create an OpenGL 3.3 core context: ") +
            SDL_GetError();
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    return false;
  }
  return true;
}

bool GameWindow::Open(int width, int height, std::string& error, bool& noDisplay) {
  noDisplay = false;
  // Our own SIGINT/SIGTERM handlers must stay: quitting goes through the save.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
#ifdef __EMSCRIPTEN__
  // The page's canvas is always there to draw on.
  const bool driverChosen = true;
#else
  const bool driverChosen = IsSet("SDL_VIDEODRIVER");
#endif
  if (!driverChosen && !IsSet("DISPLAY") && !IsSet("WAYLAND_DISPLAY")) {
    noDisplay = true;
    error = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    noDisplay = true;
    error = SDL_GetError();
    return false;
  }
  videoStarted_ = true;
  if (!driverChosen && IsInvisibleDriver(SDL_GetCurrentVideoDriver())) {
    noDisplay = true;
    error = std::string("the display cannot be opened; SDL fell back to its '") +
            SDL_GetCurrentVideoDriver() + "' driver";
    return false;
  }

  // Smooth edges where the driver offers them; a plain framebuffer otherwise.
  if (!CreateWindowAndContext(width, height, kSamples, true, error) &&
      !CreateWindowAndContext(width, height, 0, true, error)) {
    return false;
  }
  int buffers = 0;
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLEBUFFERS, &buffers);
  SDL_GL_GetAttribute(SDL_GL_MULTISAMPLESAMPLES, &samples_);
  if (buffers == 0) samples_ = 0;
  // A CPU rasterizer pays for every sample: multisampling doubles its frame.
  // The window is opened again without it and the renderer smooths the edges
  // its cheaper way. The driver is only known once a context exists.
  // Nor has it a depth buffer then: the spa is drawn into the renderer's own
  // picture, and only a window without one lets such a rasterizer take its
  // shortcut for plain and scaled copies onto it.
  software_ = IsSoftwareRenderer(RendererName());
  if (software_) {
    DestroyWindowAndContext();
    if (!CreateWindowAndContext(width, height, 0, false, error)) return false;
    samples_ = 0;
  }
  SDL_SetWindowTitle(window_, kTitle);
  SDL_ShowWindow(window_);
  // Adaptive vsync first, then plain vsync; without either the loop still
  // runs, only faster.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return true;
}

glm::vec2 GameWindow::DrawableSize() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);  // pixels, not points
  return {static_cast<float>(width), static_cast<float>(height)};
}

bool GameWindow::PointerInside() const {
  if (window_ == nullptr) return false;
  int px = 0, py = 0, wx = 0, wy = 0, ww = 0, wh = 0;
  SDL_GetGlobalMouseState(&px, &py);
  SDL_GetWindowPosition(window_, &wx, &wy);
  SDL_GetWindowSize(window_, &ww, &wh);
  return px >= wx && py >= wy && px < wx + ww && py < wy + wh;
}

// Scales each axis by the ratio of pixels to points. In a 540 x 960 window with a 1080 x 1920
// drawable, the point (100, 50) becomes the pixel (200, 100). A zero window size divides by 1
// instead.
glm::vec2 GameWindow::WindowToDrawable(float x, float y) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  const glm::vec2 drawable = DrawableSize();
  return {x * drawable.x / static_cast<float>(width > 0 ? width : 1),
          y * drawable.y / static_cast<float>(height > 0 ? height : 1)};
}

engine::Screen::Metrics GameWindow::ScreenMetrics() const {
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  // The order matters: a negative index must not reach the mode query, and `mode` holds values
  // only after that query succeeds.
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
    return engine::Screen::kHeadless;
  }
  const engine::Screen::Rect whole{0.0f, 0.0f, static_cast<float>(mode.w), static_cast<float>(mode.h)};
  return {mode.w, mode.h, whole};
}

void GameWindow::ToggleFullscreen() {
  // The desktop flag contains the bit of plain SDL_WINDOW_FULLSCREEN, so either kind of fullscreen
  // counts and is left by the next toggle.
  const bool fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

std::string GameWindow::RendererName() const {
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return renderer != nullptr ? renderer : "unknown";
}

std::string GameWindow::ContextVersion() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr ? version : "unknown";
}

void GameWindow::Present() const { SDL_GL_SwapWindow(window_); }

}  // namespace App
