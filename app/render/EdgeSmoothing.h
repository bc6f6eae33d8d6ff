#pragma once
// The spa's picture on a CPU rasterizer, where 4x multisampling doubles the
// frame's cost (every pixel's depth and colour four times over) and every
// pixel shaded counts. The spa is drawn into an offscreen picture, then
// copied to the window by one full-screen pass:
//
// - Up to kPixelBudget pixels (a 540 x 960 window) the picture has the
//   drawable's size and the pass smooths its edges: it finds them by their
//   contrast with the four neighbours and blends across them. Flat areas
//   come through unchanged, so tiles and shading keep their sharpness.
// - A larger drawable gets a picture of kPixelBudget pixels, scaled up by
//   the pass with filtering, which smooths its edges on the way: the spa
//   costs the same at 1080 x 1920 as at 540 x 960.
//
// The screen layer is drawn after the pass, straight onto the window at its
// full size (ImGui smooths its own shapes). Needs the GL context current for
// its whole life.

#include <epoxy/gl.h>

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "app/render/ChangedArea.h"
#include "app/render/ShaderProgram.h"

namespace App {

class EdgeSmoothing {
 public:
  static constexpr float kPixelBudget = 540.0f * 960.0f;

  EdgeSmoothing() = default;
  EdgeSmoothing(const EdgeSmoothing&) = delete;
  EdgeSmoothing& operator=(const EdgeSmoothing&) = delete;
  // Deletes the offscreen picture; the context must still be current.
  ~EdgeSmoothing();

  // Builds the pass's programs; false with the driver's message.
  bool Create(std::string& error);

  // The size the spa is drawn at for a drawable of `drawable` pixels: the
  // drawable itself up to kPixelBudget pixels, else scaled down to it.
  static glm::vec2 PictureSize(glm::vec2 drawable);

  // Gives the bound GL_TEXTURE_2D `width` x `height` colour pixels for an
  // offscreen picture, stored blue first as an X window's are: a CPU
  // rasterizer then copies a picture to the window or to another picture
  // byte for byte, and its fast paths for plain and scaled copies apply,
  // where red first costs a conversion per pixel. (The unsized format is
  // what lets the driver keep the upload's order.) ES has no blue-first
  // upload: red first there.
  // Filtered by `filter` both ways, clamped at the edges.
  static void AllocatePicture(GLsizei width, GLsizei height, GLint filter);

  // Makes the offscreen picture for a drawable of `drawable` pixels (made
  // again when the size changes) the target of the draws that follow; they
  // are to fill PictureSize(drawable) pixels.
  void Begin(glm::vec2 drawable);

  // Draws the picture, smoothed or scaled up, over the whole window's
  // framebuffer, which is the target again afterwards.
  void Finish();

  // The same when the picture is the still layer of `stillColor` (a texture
  // of the picture's size, drawn anew this frame when `stillChanged`) with
  // moving things drawn over it inside `changed`: the still layer is
  // smoothed once, copied to the window each frame, and only the changed
  // rectangles are smoothed from the picture. A scaled picture, or one
  // changed nearly all over, takes Finish's way.
  void FinishOver(GLuint stillColor, bool stillChanged, const ChangedArea& changed);

 private:
  void Resize(int width, int height);
  void SmoothStill(GLuint stillColor);
  void SmoothRects(const ChangedArea& changed);
  static void BeginWholePass(GLuint framebuffer, int width, int height);

  ShaderProgram smooth_, scaleUp_;
  GLint uLast_ = -1;   // smooth_: the picture's last column and row
  GLuint framebuffer_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  ShaderProgram smoothRects_;          // the smoothing over rectangles of the picture
  GLint uRectsLast_ = -1, uRectsTarget_ = -1;
  GLuint stillFramebuffer_ = 0, stillSmoothed_ = 0;  // the still layer, smoothed
  bool stillValid_ = false;            // stillSmoothed_ holds the layer at the picture's size
  GLuint rectsVao_ = 0, rectsVbo_ = 0;
  std::vector<float> rectCorners_;     // reused every frame
  std::vector<glm::ivec4> disjoint_;   // the changed rectangles without overlaps, reused
  int width_ = 0, height_ = 0;  // the picture
  glm::vec2 drawable_{0.0f};    // the window's framebuffer it is copied to
};

}  // namespace App
