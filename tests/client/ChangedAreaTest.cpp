// Where the moving things may have drawn: every pixel a placed box can
// cover lies inside its rectangle (with the smoothing's margin), a box that
// reaches behind the eye changes everything, rectangles stay inside the
// picture, and their union is handed out without overlaps.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/ChangedArea.h"

namespace {

using App::ChangedArea;

constexpr glm::ivec2 kTarget{540, 960};

glm::mat4 ViewProjection() {
  const glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f, 8.0f, -8.0f), glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
  return glm::perspectiveLH_NO(glm::radians(40.0f), 540.0f / 960.0f, 0.3f, 100.0f) * view;
}

// The pixel a world point lands on, worked out apart from ChangedArea.
glm::vec2 PixelOf(glm::vec3 world) {
  const glm::vec4 clip = ViewProjection() * glm::vec4(world, 1.0f);
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  return {(ndc.x * 0.5f + 0.5f) * 540.0f, (ndc.y * 0.5f + 0.5f) * 960.0f};
}

TEST(ChangedArea, EveryCornerOfAPlacedBoxFallsInsideItsRectangleWithTheMargin) {
  struct Case {
    const char* what;
    glm::mat4 place;
    float pad;
  };
  const Case cases[] = {
      {"a unit box at the centre", glm::mat4(1.0f), 0.0f},
      {"turned and moved", glm::rotate(glm::translate(glm::mat4(1.0f), {1.5f, 0.0f, 2.0f}), 0.7f, {0.0f, 1.0f, 0.0f}), 0.0f},
      {"stretched, with a shell round it", glm::scale(glm::translate(glm::mat4(1.0f), {-2.0f, 0.5f, -1.0f}), {2.0f, 0.3f, 1.0f}), 0.06f},
  };
  for (const Case& c : cases) {
    ChangedArea area;
    area.Begin(ViewProjection(), {0.0f, 0.0f, 540.0f, 960.0f}, kTarget);
    area.AddBox(c.place, glm::vec3(-0.5f), glm::vec3(0.5f), c.pad);
    ASSERT_FALSE(area.Everything()) << c.what;
    ASSERT_EQ(area.Rects().size(), 1u) << c.what;
    const glm::ivec4 r = area.Rects()[0];
    for (int corner = 0; corner < 8; ++corner) {
      const glm::vec3 local((corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f, (corner & 4) ? 0.5f : -0.5f);
      const glm::vec2 p = PixelOf(glm::vec3(c.place * glm::vec4(local, 1.0f)));
      // Inside the picture, that is: the rectangle stops at its edges.
      const float m = ChangedArea::kMargin;
      EXPECT_LE(float(r.x), std::max(0.0f, p.x - m)) << c.what;
      EXPECT_LE(float(r.y), std::max(0.0f, p.y - m)) << c.what;
      EXPECT_GE(float(r.z), std::min(540.0f, p.x + m)) << c.what;
      EXPECT_GE(float(r.w), std::min(960.0f, p.y + m)) << c.what;
    }
    // Not the whole picture either: a unit box a few metres off is small.
    EXPECT_LT(area.Share(), 0.1f) << c.what;
  }
}

TEST(ChangedArea, ABoxReachingBehindTheEyeChangesEverything) {
  ChangedArea area;
  area.Begin(ViewProjection(), {0.0f, 0.0f, 540.0f, 960.0f}, kTarget);
  area.AddBox(glm::translate(glm::mat4(1.0f), {0.0f, 8.0f, -8.0f}), glm::vec3(-0.5f), glm::vec3(0.5f));
  EXPECT_TRUE(area.Everything());
  EXPECT_FLOAT_EQ(area.Share(), 1.0f);
  area.Begin(ViewProjection(), {0.0f, 0.0f, 540.0f, 960.0f}, kTarget);
  EXPECT_FALSE(area.Everything()) << "a new frame starts empty";
  EXPECT_TRUE(area.Rects().empty());
}

TEST(ChangedArea, RectanglesAreClippedToThePictureAndOffScreenBoxesAddNone) {
  ChangedArea area;
  area.Begin(ViewProjection(), {0.0f, 0.0f, 540.0f, 960.0f}, kTarget);
  area.AddBox(glm::mat4(1.0f), {-30.0f, 0.0f, -1.0f}, {30.0f, 0.1f, 1.0f});  // wider than the view
  area.AddBox(glm::translate(glm::mat4(1.0f), {200.0f, 0.0f, 0.0f}), glm::vec3(-0.5f), glm::vec3(0.5f));
  ASSERT_EQ(area.Rects().size(), 1u);
  const glm::ivec4 r = area.Rects()[0];
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.z, kTarget.x);
  EXPECT_GE(r.y, 0);
  EXPECT_LE(r.w, kTarget.y);
}

// The smoothing shades each rectangle it is given: the union must come
// without overlaps (a pixel shaded twice is work thrown away) and without
// losing or adding a pixel (one lost would show the still layer's pixel
// where a visitor walks).
TEST(ChangedArea, TheUnionComesAsRectanglesThatCoverEachChangedPixelOnce) {
  struct Case {
    const char* what;
    std::vector<glm::vec4> boxes;  // x0, y0, x1, y1 in pixels
    int pieces;                    // the rectangles wanted, or -1: any number
  };
  const std::vector<Case> cases = {
      {"none", {}, 0},
      {"apart", {{10, 10, 60, 80}, {200, 300, 260, 400}}, 2},
      {"one inside another", {{100, 100, 300, 400}, {150, 200, 180, 260}}, 1},
      {"crossing like a plus", {{100, 200, 400, 240}, {230, 50, 270, 600}}, 3},
      {"a stair of three", {{10, 10, 110, 110}, {60, 60, 160, 160}, {110, 30, 210, 130}}, -1},
      {"side by side, touching", {{100, 100, 200, 300}, {200, 100, 300, 300}}, 1},
      {"the same box twice", {{320, 500, 420, 700}, {320, 500, 420, 700}}, 1},
      {"a crowd", {{90, 305, 210, 390}, {125, 250, 175, 330}, {195, 285, 240, 370}, {330, 300, 435, 385},
                   {340, 390, 455, 460}, {372, 395, 425, 480}, {145, 520, 155, 590}, {85, 490, 200, 550}}, -1},
  };
  for (const Case& c : cases) {
    ChangedArea area;
    // Seen straight through, a box's x and y are the picture's own.
    area.Begin(glm::mat4(1.0f), {0.0f, 0.0f, 540.0f, 960.0f}, kTarget);
    for (const glm::vec4& b : c.boxes) {
      const auto ndc = [](float pixels, float size) { return pixels / size * 2.0f - 1.0f; };
      area.AddBox(glm::mat4(1.0f), {ndc(b.x, 540.0f), ndc(b.y, 960.0f), 0.0f}, {ndc(b.z, 540.0f), ndc(b.w, 960.0f), 0.0f});
    }
    std::vector<int> wanted(std::size_t(kTarget.x) * kTarget.y, 0), given(wanted.size(), 0);
    for (const glm::ivec4& r : area.Rects())
      for (int y = r.y; y < r.w; ++y)
        for (int x = r.x; x < r.z; ++x) wanted[std::size_t(y) * kTarget.x + x] = 1;
    std::vector<glm::ivec4> out = {{1, 2, 3, 4}};  // stale: must be emptied
    area.Disjoint(out);
    for (const glm::ivec4& r : out) {
      ASSERT_TRUE(r.x < r.z && r.y < r.w) << c.what;
      for (int y = r.y; y < r.w; ++y)
        for (int x = r.x; x < r.z; ++x) ++given[std::size_t(y) * kTarget.x + x];
    }
    int lost = 0, twice = 0, extra = 0;
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      lost += wanted[i] == 1 && given[i] == 0;
      twice += given[i] > 1;
      extra += wanted[i] == 0 && given[i] > 0;
    }
    EXPECT_EQ(lost, 0) << c.what;
    EXPECT_EQ(twice, 0) << c.what;
    EXPECT_EQ(extra, 0) << c.what;
    // Nothing cut up for no reason: a band with the columns of the one
    // below goes on in the same rectangle.
    if (c.pieces >= 0) {
      EXPECT_EQ(out.size(), std::size_t(c.pieces)) << c.what;
    }
  }
}

}  // namespace
