#pragma once
// Where in the picture this frame's moving things may have drawn, as
// rectangles of whole pixels: the edge smoothing pass then shades only
// those, and every other pixel is the still layer's, smoothed once. Each
// rectangle is the screen box of a world box that surely holds what was
// drawn (a skinned model's box is taken through every joint), widened by
// the pixels the smoothing reads round a pixel. Pure arithmetic, no GL.

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace App {

class ChangedArea {
 public:
  static constexpr int kMargin = 2;  // pixels round each box: the smoothing reads one each way

  // Starts a frame for a picture of `target` pixels whose canvas sits at
  // `viewport` (x, y, width, height, bottom-left origin) and is seen
  // through `viewProjection`.
  void Begin(const glm::mat4& viewProjection, glm::vec4 viewport, glm::ivec2 target);
  // A box from `lo` to `hi` in the space `toWorld` places in the world,
  // widened by `pad` metres there.
  void AddBox(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi, float pad = 0.0f);
  // The whole picture changed (a box reaching behind the eye, say).
  void AddEverything() { everything_ = true; }

  bool Everything() const { return everything_; }
  // x0, y0, x1, y1 in pixels (bottom-left origin, x1 and y1 past the last),
  // inside the picture; overlapping ones may overlap.
  const std::vector<glm::ivec4>& Rects() const { return rects_; }
  // The share of the picture's pixels the rectangles cover (overlaps counted twice).
  float Share() const;
  // The rectangles' union as rectangles that do not overlap, into `out`
  // (emptied first): neighbours' boxes overlap a good deal (a visitor, its
  // shadow, the massagist at its side), and each pixel is to be smoothed once.
  void Disjoint(std::vector<glm::ivec4>& out) const;

 private:
  glm::mat4 viewProjection_{1.0f};
  mutable std::vector<int> edges_;            // Disjoint's scratch: the rows where rectangles start or end
  mutable std::vector<glm::ivec2> spans_;     // one band's covered columns
  mutable std::vector<std::size_t> open_, next_;  // the output's rectangles reaching a band's bottom, top
  glm::vec4 viewport_{0.0f};
  glm::ivec2 target_{0};
  std::vector<glm::ivec4> rects_;
  bool everything_ = false;
};

}  // namespace App
