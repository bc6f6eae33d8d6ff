#include "app/GameWindow.h"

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
  if (context_ != nullptr) SDL_GL_DeleteContext(context_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(std::string& error, bool& noDisplay) {
  noDisplay = false;
  // Our own SIGINT/SIGTERM handlers must stay: quitting goes through the save.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  const bool driverChosen = IsSet("SDL_VIDEODRIVER");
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

  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

  window_ = SDL_CreateWindow("Spa", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kDefaultWidth, kDefaultHeight,
                             SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (window_ == nullptr) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (context_ == nullptr) {
    error = std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError();
    return false;
  }
  // Adaptive vsync first, then plain vsync; without either the loop still
  // runs, only faster.
  if (SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return true;
}

void GameWindow::Clear() const {
  int width = 0;
  int height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);  // pixels, not points
  glViewport(0, 0, width, height);
  glClearColor(0.96f, 0.87f, 0.76f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void GameWindow::WindowToCanvas(int x, int y, float canvasWidth, float canvasHeight, float& outX,
                                float& outY) const {
  int width = 1;
  int height = 1;
  SDL_GetWindowSize(window_, &width, &height);
  width = width > 0 ? width : 1;
  height = height > 0 ? height : 1;
  // Pixel centres: the top-left point maps inside the canvas, not onto its edge.
  outX = (static_cast<float>(x) + 0.5f) * canvasWidth / static_cast<float>(width);
  outY = (static_cast<float>(height - y) - 0.5f) * canvasHeight / static_cast<float>(height);
}

std::string GameWindow::ContextVersion() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr ? version : "unknown";
}

void GameWindow::Present() const { SDL_GL_SwapWindow(window_); }

}  // namespace App
