#pragma once
// The desktop window: SDL2, resizable, high-DPI aware, with an OpenGL 3.3
// core context reached through libepoxy and a 4x multisampled default
// framebuffer when a GPU driver grants one (a CPU rasterizer gets none). Only calls that OpenGL ES 3.0 also
// has are used, so a phone port keeps the drawing code.

#include <SDL.h>

#include <glm/vec2.hpp>

#include "engine/platform/Screen.h"

#include <string>

namespace App {

class GameWindow {
 public:
  static constexpr int kDefaultWidth = 540;   // portrait, in screen points
  static constexpr int kDefaultHeight = 960;
  static constexpr int kSamples = 4;          // MSAA asked for
  static constexpr const char* kTitle = "Spa Days";

  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  // Releases the context, the window and SDL video, in that order.
  ~GameWindow();

  // Opens a window of `width` x `height` screen points. On failure returns
  // false, fills `error` and sets `noDisplay` when the cause is that there is
  // no display to open it on. Without multisampling on offer it opens without.
  bool Open(int width, int height, std::string& error, bool& noDisplay);
  // Asks Open for an OpenGL ES 3.0 context instead of desktop 3.3 core (the
  // drawing code uses only what both have).
  void UseGles(bool gles) { gles_ = gles; }

  // The drawable in pixels (more than the window's points on high-DPI screens).
  glm::vec2 DrawableSize() const;
  // A window point (SDL's top-left origin, screen points) in drawable pixels.
  glm::vec2 WindowToDrawable(float x, float y) const;
  // Whether the desktop's pointer is over the window now. Asked of the
  // desktop each time: a leave notice can be missed (a pointer that leaves
  // while a button is held, or a window manager that swallows it).
  bool PointerInside() const;

  // The display the window is on, in pixels, all of it safe (desktop screens
  // have no notches); the headless metrics when SDL cannot tell.
  engine::Screen::Metrics ScreenMetrics() const;

  // Between windowed and desktop fullscreen (F11, Alt+Enter).
  void ToggleFullscreen();

  // The driver's OpenGL version string, for the start-up line.
  std::string ContextVersion() const;
  // The driver's renderer string (GL_RENDERER), for example "llvmpipe (LLVM 15.0.6, 256 bits)".
  std::string RendererName() const;
  // Samples per pixel of the default framebuffer (0 or 1: no MSAA).
  int Samples() const { return samples_; }
  // Whether the pixels are drawn by the CPU (Mesa's llvmpipe and its kin);
  // such a window is opened without multisampling.
  bool IsSoftware() const { return software_; }

  // Shows the frame; waits for vsync where the driver offers it.
  void Present() const;

 private:
  // `depth`: whether the window's framebuffer has a depth buffer.
  bool CreateWindowAndContext(int width, int height, int samples, bool depth, std::string& error);
  void DestroyWindowAndContext();

  SDL_Window* window_ = nullptr;      // owned
  SDL_GLContext context_ = nullptr;   // owned
  bool videoStarted_ = false;         // SDL_INIT_VIDEO succeeded
  int samples_ = 0;
  bool gles_ = false;                 // OpenGL ES 3.0 rather than 3.3 core
  bool software_ = false;             // a CPU rasterizer draws the pixels
};

}  // namespace App
