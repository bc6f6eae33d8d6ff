#pragma once
// The cached picture of the spa's still things (StillSet): colour and depth,
// drawn once and copied under every frame's moving things, so a CPU
// rasterizer shades the floor, walls and furniture only when they change.
// The copy is a plain block copy of both buffers (same size, same formats
// as the picture it goes into), far cheaper than shading them again. Needs
// the GL context current for its whole life.

#include <epoxy/gl.h>

#include <glm/vec2.hpp>

namespace App {

class StillLayer {
 public:
  StillLayer() = default;
  StillLayer(const StillLayer&) = delete;
  StillLayer& operator=(const StillLayer&) = delete;
  // Deletes the buffers; the context must still be current.
  ~StillLayer();

  // Makes the layer (made again when `size` changes) the target of the
  // draws that follow, its depth cleared; its colour is left as it was,
  // for the background covers every pixel the still things leave.
  void BeginDrawing(glm::ivec2 size);

  // Copies colour and depth over the whole of `framebuffer`, which must be
  // the layer's size with an RGBA8 colour and a 24-bit depth buffer, and
  // leaves it the target of the draws that follow.
  void CopyTo(GLuint framebuffer) const;

  // The layer's colour, a texture of its size.
  GLuint ColorTexture() const { return color_; }

 private:
  void Resize(glm::ivec2 size);

  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0;
  glm::ivec2 size_{0};
};

}  // namespace App
