#pragma once
// Where the portrait canvas sits in the drawable: as large as fits, centred,
// with bars on the long side (letterbox or pillarbox). Pure arithmetic, so
// the mapping of clicks to canvas points is the same one the drawing uses.

#include <algorithm>
#include <optional>

#include <glm/common.hpp>
#include <glm/vec2.hpp>

namespace App {

struct CanvasViewport {
  float x = 0.0f;       // left edge in drawable pixels
  float y = 0.0f;       // bottom edge in drawable pixels (OpenGL's origin)
  float width = 1.0f;   // drawable pixels
  float height = 1.0f;
  float scale = 1.0f;   // drawable pixels per canvas pixel
  glm::vec2 canvas{1080.0f, 1920.0f};
  glm::vec2 drawable{1080.0f, 1920.0f};

  // The canvas of `canvasSize` fitted into a drawable of `drawableSize`
  // pixels; sizes below one pixel count as one.
  static CanvasViewport Fit(glm::vec2 canvasSize, glm::vec2 drawableSize) {
    CanvasViewport v;
    v.canvas = glm::max(canvasSize, glm::vec2(1.0f));
    v.drawable = glm::max(drawableSize, glm::vec2(1.0f));
    v.scale = std::min(v.drawable.x / v.canvas.x, v.drawable.y / v.canvas.y);
    v.width = v.canvas.x * v.scale;
    v.height = v.canvas.y * v.scale;
    v.x = (v.drawable.x - v.width) * 0.5f;
    v.y = (v.drawable.y - v.height) * 0.5f;
    return v;
  }

  // A drawable pixel (top-left origin, as windows count) to a canvas point
  // (bottom-left origin); empty when it falls on a bar, outside the canvas.
  std::optional<glm::vec2> DrawableToCanvas(glm::vec2 topLeftPixel) const {
    // Pixel centres, so the corner pixels map inside the canvas.
    const float cx = (topLeftPixel.x + 0.5f - x) / scale;
    const float cy = (drawable.y - topLeftPixel.y - 0.5f - y) / scale;
    if (cx < 0.0f || cy < 0.0f || cx > canvas.x || cy > canvas.y) return std::nullopt;
    return glm::vec2(cx, cy);
  }

  // A canvas point (bottom-left origin) to a drawable point with a top-left
  // origin: where ImGui draws it.
  glm::vec2 CanvasToTopLeft(glm::vec2 canvasPoint) const {
    return {x + canvasPoint.x * scale, drawable.y - (y + canvasPoint.y * scale)};
  }
};

}  // namespace App
