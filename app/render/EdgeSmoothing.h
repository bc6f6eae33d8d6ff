#pragma once
// Smooth edges for a CPU rasterizer, where 4x multisampling doubles the
// frame's cost (every pixel's depth and colour four times over). The spa is
// drawn into an offscreen picture of the drawable's size, then copied to the
// window by one full-screen pass that finds the edges by their contrast and
// blends across them along the edge's direction (the fast approximate kind
// of smoothing). Flat areas come through unchanged, so the floor's tiles and
// the shading keep their sharpness. The screen layer is drawn after it,
// straight onto the window (ImGui smooths its own shapes there). Needs the
// GL context current for its whole life.

#include <epoxy/gl.h>

#include <string>

#include <glm/vec2.hpp>

#include "app/render/ShaderProgram.h"

namespace App {

class EdgeSmoothing {
 public:
  EdgeSmoothing() = default;
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;
  // Deletes the offscreen picture; the context must still be current.
  ~EdgeSmoothing();

  // Builds the pass's program; false with the driver's message.
  bool Create(std::string& error);

  // Makes the offscreen picture, sized to `drawable` pixels (made again when
  // the size changes), the target of the draws that follow.
  void Begin(glm::vec2 drawable);

  // Draws the smoothed picture over the whole window's framebuffer, which is
  // the target again afterwards.
  void Finish();

 private:
  void Resize(int width, int height);

  ShaderProgram program_;
  GLint uLast_ = -1;  // the last pixel's column and row
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace App
