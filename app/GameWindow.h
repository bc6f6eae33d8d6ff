#pragma once
// The desktop window: SDL2, resizable, high-DPI aware, with an OpenGL 3.3
// core context reached through libepoxy. Only calls that OpenGL ES 3.0 also
// has are used, so a phone port keeps the drawing code.

#include <SDL.h>

#include <string>

namespace App {

class GameWindow {
 public:
  static constexpr int kDefaultWidth = 540;   // portrait, in screen points
  static constexpr int kDefaultHeight = 960;

  GameWindow() = default;
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;
  // Releases the context, the window and SDL video, in that order.
  ~GameWindow();

  // Opens the window. On failure returns false, fills `error` and sets
  // `noDisplay` when the cause is that there is no display to open it on.
  bool Open(std::string& error, bool& noDisplay);

  // Clears the whole drawable to the spa's warm background; the render step.
  void Clear() const;

  // Converts a window point (SDL's top-left origin, in screen points) into a
  // point of a canvas of `canvasWidth` x `canvasHeight` (bottom-left origin),
  // the units taps are tested in.
  void WindowToCanvas(int x, int y, float canvasWidth, float canvasHeight, float& outX,
                      float& outY) const;

  // The driver's OpenGL version string, for the start-up line.
  std::string ContextVersion() const;

  // Shows the frame; waits for vsync where the driver offers it.
  void Present() const;

 private:
  SDL_Window* window_ = nullptr;      // owned
  SDL_GLContext context_ = nullptr;   // owned
  bool videoStarted_ = false;         // SDL_INIT_VIDEO succeeded
};

}  // namespace App
