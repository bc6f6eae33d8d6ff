#pragma once
// The developer's debug console (F1, or --debug from the start): an ImGui
// window listing the debug actions as buttons grouped by category. Opening
// it also shows the on-screen level debug buttons. A pressed action is run
// between two frames, never while a frame is being drawn.

#include <vector>

#include <glm/vec2.hpp>

namespace Debug {
struct DebugAction;
}

namespace App {

struct CanvasViewport;

class DebugConsole {
 public:
  bool IsOpen() const { return open_; }
  // Needs the booted game (the level debug buttons are shown with it).
  void SetOpen(bool open);
  void Toggle() { SetOpen(!open_); }

  // Draws the window into the ImGui frame being built; nothing while closed.
  void Draw(const CanvasViewport& viewport);
  // Runs the actions pressed since the last call, in order.
  void RunPending();
  // Whether a pointer at `drawablePixel` (top-left origin) is on the open
  // window: such a click is the console's, not a tap on the spa.
  bool Covers(glm::vec2 drawablePixel) const;

 private:
  bool open_ = false;
  std::vector<const Debug::DebugAction*> pending_;
  glm::vec2 windowMin_{0.0f};  // the window's last drawn box, drawable pixels
  glm::vec2 windowMax_{0.0f};
};

}  // namespace App
