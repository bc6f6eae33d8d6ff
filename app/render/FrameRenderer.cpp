#include "app/render/FrameRenderer.h"

#include <epoxy/gl.h>

#include "engine/runtime/Time.h"
#include "engine/input/HoverLabel.h"
#include "engine/ui/UILayer.h"

namespace App {

bool FrameRenderer::CreateScreenLayer(std::string& error) { return ui_.Create(error); }

bool FrameRenderer::CreateScene(bool smoothEdges, bool stillLayer, std::string& error) {
  if (!scene_.Create(error)) {
    error = "cannot prepare the 3D drawing: " + error;
    return false;
  }
  smoothEdges_ = smoothEdges;
  // The layer's copy needs a target without multisampling: EdgeSmoothing's picture.
  scene_.UseStillLayer(smoothEdges && stillLayer);
  ui_.UseWidgetCache(smoothEdges && stillLayer);
  if (smoothEdges_ && !edges_.Create(error)) {
    error = "cannot prepare the edge smoothing: " + error;
    return false;
  }
  return true;
}

void FrameRenderer::StartSplash(std::chrono::steady_clock::time_point now) {
  if (!started_) {
    started_ = true;
    firstFrame_ = now;
  }
  splash_.Update(std::chrono::duration<double>(now - firstFrame_).count());
}

void FrameRenderer::DrawSplashFrame(glm::vec2 drawable) {
  StartSplash(std::chrono::steady_clock::now());
  viewport_ = CanvasViewport::Fit(engine::UILayer::CanvasSize(), drawable);
  glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  ui_.Draw(viewport_, 0.0f, std::string(), PointerState{}, 1.0f, nullptr);
}

void FrameRenderer::Draw(glm::vec2 drawable, glm::vec2 mouse, bool mouseDown, DebugConsole* console) {
  const auto now = std::chrono::steady_clock::now();
  StartSplash(now);

  viewport_ = CanvasViewport::Fit(engine::UILayer::CanvasSize(), drawable);
  const double time = engine::Time::time();
  const auto dt = static_cast<float>(time - lastTime_);
  lastTime_ = time;
  if (smoothEdges_) {
    // The spa's picture may be smaller than the window (EdgeSmoothing); the
    // screen layer and the taps keep the window's own viewport.
    edges_.Begin(drawable);
    scene_.Draw(CanvasViewport::Fit(engine::UILayer::CanvasSize(), EdgeSmoothing::PictureSize(drawable)), time, dt);
    if (scene_.drewOverStillLayer()) {
      edges_.FinishOver(scene_.stillColor(), scene_.stillRedrawn(), scene_.changedArea());
    } else {
      edges_.Finish();
    }
  } else {
    scene_.Draw(viewport_, time, dt);
  }
  // Hands the spa's draws to the rasterizer now: on a software one its
  // threads shade them while this thread builds the screen layer, instead of
  // all of it waiting for the present.
  glFlush();
  const auto sceneDone = std::chrono::steady_clock::now();
  sceneMs_ = std::chrono::duration<double, std::milli>(sceneDone - now).count();

  // The pick walks the colliders, so it runs only when the pointer moved or
  // the spa did under it (every few frames is plenty for a tooltip).
  if (mouse.x < 0.0f) {
    tooltip_.clear();
  } else if (mouse != lastMouse_ || engine::Time::frameCount() % 6 == 0) {
    const auto canvas = viewport_.DrawableToCanvas(mouse);
    // The game keeps the words on the object; the front end only shows them.
    if (canvas) {
      tooltip_.assign(engine::HoverLabel::At(*canvas));
    } else {
      tooltip_.clear();
    }
  }
  lastMouse_ = mouse;
  ui_.Draw(viewport_, dt, tooltip_, PointerState{mouse.x, mouse.y, mouseDown}, splash_.alpha(), console);
  uiMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sceneDone).count();
}

}  // namespace App
