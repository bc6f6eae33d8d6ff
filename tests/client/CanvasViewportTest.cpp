// The canvas fitted into windows of every shape, and clicks mapped back: a
// click must land on the canvas point drawn under it, and clicks on the bars
// must not reach the game.

#include <gtest/gtest.h>

#include "app/render/CanvasViewport.h"

namespace {

using App::CanvasViewport;

TEST(CanvasViewport, FitsThePortraitCanvasCentredWithBarsOnTheLongSide) {
  struct Case {
    glm::vec2 drawable;
    float x, y, width, height;
  };
  const Case cases[] = {
      {{540, 960}, 0, 0, 540, 960},        // same shape: no bars
      {{1920, 1080}, 656.25f, 0, 607.5f, 1080},  // landscape: pillarbox
      {{1080, 2400}, 0, 240, 1080, 1920},  // taller phone: letterbox
      {{0, 0}, 0.21875f, 0, 0.5625f, 1},    // a minimised window still gives a size
  };
  for (const Case& c : cases) {
    const CanvasViewport v = CanvasViewport::Fit({1080, 1920}, c.drawable);
    EXPECT_FLOAT_EQ(v.x, c.x) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(v.y, c.y) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(v.width, c.width) << c.drawable.x << "x" << c.drawable.y;
    EXPECT_FLOAT_EQ(v.height, c.height) << c.drawable.x << "x" << c.drawable.y;
  }
}

TEST(CanvasViewport, AClickMapsToTheCanvasPointDrawnUnderIt) {
  const CanvasViewport v = CanvasViewport::Fit({1080, 1920}, {1920, 1080});
  for (const glm::vec2 canvas : {glm::vec2(0.5f, 0.5f), glm::vec2(540, 960), glm::vec2(1079, 1919)}) {
    const glm::vec2 drawn = v.CanvasToTopLeft(canvas);
    const auto back = v.DrawableToCanvas(drawn - glm::vec2(0.5f));
    ASSERT_TRUE(back.has_value()) << canvas.x << "," << canvas.y;
    EXPECT_NEAR(back->x, canvas.x, 1e-2f);
    EXPECT_NEAR(back->y, canvas.y, 1e-2f);
  }
  // The top-left drawable pixel of the canvas is near the canvas's top-left.
  const auto corner = v.DrawableToCanvas({v.x, 0});
  ASSERT_TRUE(corner.has_value());
  EXPECT_NEAR(corner->x, 0.0f, 2.0f);
  EXPECT_NEAR(corner->y, 1920.0f, 2.0f);
}

TEST(CanvasViewport, ClicksOnTheBarsAreNotOnTheCanvas) {
  const CanvasViewport v = CanvasViewport::Fit({1080, 1920}, {1920, 1080});
  EXPECT_FALSE(v.DrawableToCanvas({10, 540}).has_value()) << "left bar";
  EXPECT_FALSE(v.DrawableToCanvas({1910, 540}).has_value()) << "right bar";
  EXPECT_TRUE(v.DrawableToCanvas({960, 540}).has_value()) << "middle";
}

}  // namespace
