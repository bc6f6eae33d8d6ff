// Where the moving things may have drawn: every pixel a placed box can
// cover lies inside its rectangle (with the smoothing's margin), a box that
// reaches behind the eye changes everything, and rectangles stay inside the
// picture.

#include <gtest/gtest.h>

#include <algorithm>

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

}  // namespace
