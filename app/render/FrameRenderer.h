#pragma once
// Everything the window shows in one frame, in order: the 3D spa, the UI
// layer, the hover tooltip and the start-up splash. It runs as the runtime's
// render step, so it sees the game exactly as the frame left it; it reads
// the game, and writes nothing but the main camera's screen size and, once,
// the splash-finished flag.

#include <chrono>
#include <string>

#include "app/render/CanvasViewport.h"
#include "app/render/EdgeSmoothing.h"
#include "app/render/SceneRenderer.h"
#include "app/ui/Splash.h"
#include "app/ui/UIRenderer.h"

namespace App {

class FrameRenderer {
 public:
  // Built in two steps, so the player sees the title card before the spa's
  // programs are compiled (on a CPU rasterizer LLVM compiles each one, which
  // is most of the start). First the screen layer (ImGui, its fonts): false
  // with a message naming the cause.
  bool CreateScreenLayer(std::string& error);
  // The title card alone over the whole drawable: the first frame, drawn
  // before CreateScene. Starts the card's clock.
  void DrawSplashFrame(glm::vec2 drawable);
  // Then the spa's shaders and meshes; false with the driver's message.
  // `smoothEdges`: the window has no multisampling because a CPU rasterizer
  // draws it, so the spa's edges are smoothed by EdgeSmoothing instead;
  // `stillLayer` (only with it) draws the spa's still things once into a
  // cached layer (SceneRenderer::UseStillLayer) and shows the widgets that
  // keep their look from an atlas (UIRenderer::UseWidgetCache).
  bool CreateScene(bool smoothEdges, bool stillLayer, std::string& error);

  // Draws one frame into a drawable of `drawable` pixels; `mouse` is the
  // pointer in drawable pixels (top-left origin), or negative when it is
  // outside the window; `mouseDown` whether its left button counts as held
  // for the debug console (may be null, or closed).
  // Needs both steps of building done.
  void Draw(glm::vec2 drawable, glm::vec2 mouse, bool mouseDown = false, DebugConsole* console = nullptr);

  // Where the canvas was drawn in the last frame (taps and screenshots use it).
  const CanvasViewport& viewport() const { return viewport_; }

  // What the last Draw submitted for the spa and for the screen layer.
  const DrawCounts& sceneCounts() const { return scene_.counts(); }
  const DrawCounts& uiCounts() const { return ui_.counts(); }
  // How often the spa's still layer has been drawn (0 without it).
  std::int64_t stillLayerRedraws() const { return scene_.stillLayerRedraws(); }
  // Widgets the last frame showed from the widget cache (0 without it).
  int cachedWidgets() const { return ui_.cachedWidgets(); }
  // How long the last Draw spent issuing each of them, in milliseconds.
  double sceneMs() const { return sceneMs_; }
  double uiMs() const { return uiMs_; }

 private:
  // The card's clock starts with the first frame drawn, whichever it is.
  void StartSplash(std::chrono::steady_clock::time_point now);

  SceneRenderer scene_;
  EdgeSmoothing edges_;
  bool smoothEdges_ = false;  // the spa goes through edges_ on its way to the window
  UIRenderer ui_;
  Splash splash_;
  CanvasViewport viewport_;
  std::chrono::steady_clock::time_point firstFrame_{};
  bool started_ = false;  // a frame (the splash's first) has been drawn
  double lastTime_ = 0.0;
  double sceneMs_ = 0.0, uiMs_ = 0.0;
  std::string tooltip_;   // reused, so a steady hover allocates nothing new
  glm::vec2 lastMouse_{-1.0f};
};

}  // namespace App
