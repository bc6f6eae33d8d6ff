/*
 * Collects the screen rectangles that a frame's moving boxes may touch and turns them into a set
 * without overlaps. Begin sets the camera, viewport and target that each later AddBox projects
 * with, so it must come first in a frame. Once a box cannot be bounded on screen, everything_
 * stays set until the next Begin and further boxes are skipped. Disjoint does not look at that
 * flag and sees only the boxes added before it, so callers check Everything first.
 */
#include "app/render/ChangedArea.h"

#include <algorithm>
#include <cmath>

namespace App {
namespace {

constexpr float kNearestW = 1e-3f;  // a corner this close to the eye's plane, or behind it, reaches everywhere

}  // namespace

void ChangedArea::Begin(const glm::mat4& viewProjection, glm::vec4 viewport, glm::ivec2 target) {
  viewProjection_ = viewProjection;
  viewport_ = viewport;
  target_ = target;
  rects_.clear();
  everything_ = false;
}

void ChangedArea::AddBox(const glm::mat4& toWorld, glm::vec3 lo, glm::vec3 hi, float pad) {
  if (everything_) return;
  // The world box round the placed box, widened, then its screen box.
  glm::vec3 worldLo(INFINITY), worldHi(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
    const glm::vec3 world(toWorld * glm::vec4(local, 1.0f));
    worldLo = glm::min(worldLo, world);
    worldHi = glm::max(worldHi, world);
  }
  // Padding after the transform keeps it in world units, whatever scale toWorld carries.
  worldLo -= glm::vec3(pad);
  worldHi += glm::vec3(pad);
  glm::vec2 screenLo(INFINITY), screenHi(-INFINITY);
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 world((corner & 1) ? worldHi.x : worldLo.x, (corner & 2) ? worldHi.y : worldLo.y,
                          (corner & 4) ? worldHi.z : worldLo.z);
    const glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    // Dividing by a w near zero or negative would give a meaningless screen box. The negated test
    // also catches NaN.
    if (!(clip.w > kNearestW)) {
      everything_ = true;
      return;
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    const glm::vec2 pixel(viewport_.x + (ndc.x * 0.5f + 0.5f) * viewport_.z,
                          viewport_.y + (ndc.y * 0.5f + 0.5f) * viewport_.w);
    screenLo = glm::min(screenLo, pixel);
    screenHi = glm::max(screenHi, pixel);
  }
  const float margin = static_cast<float>(kMargin);
  const auto clampX = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(target_.x))); };
  const auto clampY = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(target_.y))); };
  // With a margin of 2, a span from 10.4 to 20.2 becomes columns 8 to 23, the end exclusive.
  const glm::ivec4 rect(clampX(std::floor(screenLo.x - margin)), clampY(std::floor(screenLo.y - margin)),
                        clampX(std::ceil(screenHi.x + margin)), clampY(std::ceil(screenHi.y + margin)));
  // A box wholly outside the target is clamped to zero width or height and dropped here.
  if (rect.z > rect.x && rect.w > rect.y) rects_.push_back(rect);
}

// For example, (0,0,4,4) and (2,2,6,6) give the rows 0, 2, 4, 6 and come out as (0,0,4,2),
// (0,2,6,4) and (2,4,6,6).
void ChangedArea::Disjoint(std::vector<glm::ivec4>& out) const {
  out.clear();
  edges_.clear();
  for (const glm::ivec4& r : rects_) edges_.insert(edges_.end(), {r.y, r.w});
  std::sort(edges_.begin(), edges_.end());
  edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
  // Band by band between those rows: the columns covered there, merged. A
  // span with the very columns of one that reached the band's bottom (both
  // lists run left to right) grows that rectangle upwards.
  open_.clear();
  for (std::size_t i = 0; i + 1 < edges_.size(); ++i) {
    const int y0 = edges_[i], y1 = edges_[i + 1];
    spans_.clear();
    for (const glm::ivec4& r : rects_)
      if (r.y <= y0 && r.w >= y1) spans_.emplace_back(r.x, r.z);
    std::sort(spans_.begin(), spans_.end(), [](glm::ivec2 a, glm::ivec2 b) { return a.x < b.x; });
    std::size_t merged = 0;
    for (const glm::ivec2 span : spans_) {
      // Spans that merely touch are joined too.
      if (merged > 0 && span.x <= spans_[merged - 1].y) {
        spans_[merged - 1].y = std::max(spans_[merged - 1].y, span.y);
      } else {
        spans_[merged++] = span;
      }
    }
    next_.clear();
    std::size_t k = 0;
    for (std::size_t m = 0; m < merged; ++m) {
      const glm::ivec2 span = spans_[m];
      while (k < open_.size() && out[open_[k]].x < span.x) ++k;
      if (k < open_.size() && out[open_[k]].x == span.x && out[open_[k]].z == span.y) {
        out[open_[k]].w = y1;
        next_.push_back(open_[k++]);
      } else {
        // open_ and next_ hold indices, since growing out may move its elements.
        out.emplace_back(span.x, y0, span.y, y1);
        next_.push_back(out.size() - 1);
      }
    }
    // A band without spans leaves open_ empty, so no rectangle grows across a gap.
    open_.swap(next_);
  }
}

float ChangedArea::Share() const {
  if (everything_) return 1.0f;
  double covered = 0.0;
  for (const glm::ivec4& r : rects_) covered += double(r.z - r.x) * double(r.w - r.y);
  return static_cast<float>(covered / std::max(1.0, double(target_.x) * double(target_.y)));
}

}  // namespace App
