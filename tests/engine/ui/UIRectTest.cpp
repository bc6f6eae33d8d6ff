// Where widgets land on the canvas.
#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include "engine/core/Scene.h"
#include "engine/ui/UILayer.h"
#include "engine/ui/UIRect.h"

using engine::Scene;
using engine::SceneObject;
using engine::UIRect;

namespace {

// The rects are computed in canvas pixels with the origin at the bottom left and y going up. A
// rect's size is the span between its anchors times the parent's size, plus sizeDelta, and its
// pivot lands at anchoredPosition from the anchors.
class UIRectTest : public ::testing::Test {
 protected:
  void TearDown() override {
    Scene::Current().Clear();
    // The canvas size is shared state that one test changes. Without the reset, tests that expect
    // 1080 x 1920 would depend on the order they run in.
    engine::UILayer::SetCanvasSize({1080, 1920});
  }

  UIRect* MakeRect(SceneObject* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pivot, glm::vec2 pos,
                   glm::vec2 sizeDelta) {
    UIRect* r = Scene::Current().CreateObject("rect", parent)->AddComponent<UIRect>();
    r->anchorMin = aMin;
    r->anchorMax = aMax;
    r->pivot = pivot;
    r->anchoredPosition = pos;
    r->sizeDelta = sizeDelta;
    return r;
  }
};

// Allows a thousandth of a pixel for rounding, since positions go through several float products.
void ExpectRect(const engine::ScreenRect& r, glm::vec2 min, glm::vec2 size, const char* what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.size.x, size.x, 1e-3f) << what;
  EXPECT_NEAR(r.size.y, size.y, 1e-3f) << what;
}

}  // namespace

TEST_F(UIRectTest, AnchorsPivotAndOffsetsPlaceATopLevelRectOnTheReferenceCanvas) {
  struct Case {
    const char* what;
    glm::vec2 aMin, aMax, pivot, pos, sizeDelta;
    glm::vec2 min, size;
  };
  // For the top-right case the anchor is at (1080, 1920), the offset moves the pivot to (1060,
  // 1890), and a pivot of (1, 1) takes off the full size, giving (860, 1790). In the stretched
  // case the size is 1080 - 40 by 1920 - 40, and the centred pivot splits the margin into 20 on
  // each side.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {490, 935}, {100, 50}},
      {"top-right corner, pivot at its own corner", {1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100},
       {860, 1790}, {200, 100}},
      {"stretched over the screen with a margin", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40},
       {20, 20}, {1040, 1880}},
      {"a bar along the bottom", {0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {0, 10}, {1080, 80}},
  };
  for (const Case& c : cases) {
    UIRect* r = MakeRect(nullptr, c.aMin, c.aMax, c.pivot, c.pos, c.sizeDelta);
    ExpectRect(r->GetScreenRect(), c.min, c.size, c.what);
  }
}

TEST_F(UIRectTest, AChildIsLaidOutInItsParentAndScalesWithItAboutThePivot) {
  // A 400 x 200 panel whose bottom-left corner is at (100, 300).
  UIRect* panel = MakeRect(nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 300}, {400, 200});
  // The panel's top-right corner is at (500, 500); half of the badge's 40 px taken off gives 480.
  UIRect* badge = MakeRect(panel->sceneObject(), {1, 1}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {40, 40});
  ExpectRect(badge->GetScreenRect(), {480, 480}, {40, 40}, "centred on the panel's top-right corner");

  // The panel's pivot is its bottom-left corner, so that corner stays at (100, 300) and the
  // top-right one comes in to (300, 400). The badge shrinks to 20 px around it and starts at (290,
  // 390).
  panel->sceneObject()->localScale = {0.5f, 0.5f, 1};
  ExpectRect(panel->GetScreenRect(), {100, 300}, {200, 100}, "the panel shrinks towards its pivot");
  ExpectRect(badge->GetScreenRect(), {290, 390}, {20, 20}, "the badge moves and shrinks with it");

  // A rect under an object without a UIRect is laid out on the whole canvas.
  SceneObject* plain = Scene::Current().CreateObject("plain", panel->sceneObject());
  // The panel further up is still at half scale, yet the full canvas size is expected: the plain
  // object cuts the rect off from the panel's layout and scale alike.
  UIRect* loose = MakeRect(plain, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(loose->GetScreenRect(), {0, 0}, {1080, 1920}, "relative to the canvas");
}

TEST_F(UIRectTest, SetScreenPositionPutsThePivotOnTheScreenPointUnderAnyParent) {
  // Uneven anchors, off-centre pivots and a different scale on each axis are used together, so a
  // step left out when the screen point is turned into an offset cannot cancel out.
  UIRect* panel = MakeRect(nullptr, {0.2f, 0.1f}, {0.8f, 0.6f}, {0.3f, 0.7f}, {15, -40}, {10, 20});
  panel->sceneObject()->localScale = {2, 0.5f, 1};
  UIRect* marker = MakeRect(panel->sceneObject(), {0, 1}, {0.5f, 1}, {0.25f, 0}, {3, 4}, {60, 30});
  marker->sceneObject()->localScale = {1.5f, 1.5f, 1};
  for (glm::vec2 point : {glm::vec2(0, 0), glm::vec2(333.5f, 1201.25f), glm::vec2(1080, 1920)}) {
    marker->SetScreenPosition(point);
    const engine::ScreenRect r = marker->GetScreenRect();
    // The pivot is a fraction of the size measured from the lower-left corner, so this recovers
    // its place on screen from the rect alone.
    const glm::vec2 pivotOnScreen = r.min + marker->pivot * r.size;
    EXPECT_NEAR(pivotOnScreen.x, point.x, 1e-2f);
    EXPECT_NEAR(pivotOnScreen.y, point.y, 1e-2f);
  }
}

TEST_F(UIRectTest, ACanvasSizedForAWindowKeepsTheReferenceHeight) {
  const glm::vec2 landscape = engine::UILayer::CanvasSizeForWindow(1920, 1080);
  // The height stays at 1920 and the width follows the window's shape: 1920 * 1920 / 1080 =
  // 3413.33.
  EXPECT_NEAR(landscape.x, 3413.33f, 1e-1f);
  EXPECT_EQ(landscape.y, 1920.0f);
  engine::UILayer::SetCanvasSize(landscape);
  UIRect* full = MakeRect(nullptr, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  ExpectRect(full->GetScreenRect(), {0, 0}, landscape, "full canvas");
  engine::UILayer::SetCanvasSize({0, 5});
  // The last accepted size stays in force; a refused one does not bring back the reference canvas.
  EXPECT_EQ(engine::UILayer::CanvasSize(), landscape) << "a canvas below a pixel is refused";
}

TEST_F(UIRectTest, SizeAndCornerOffsetsMoveOnlyWhatTheySay) {
  UIRect* parent = MakeRect(nullptr, {0, 0}, {0, 0}, {0, 0}, {100, 200}, {400, 300});
  // Stretched over the left half of the parent's width, 50 px tall.
  UIRect* r = MakeRect(parent->sceneObject(), {0, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.5f}, {10, 0}, {-20, 50});
  // The anchors span half of 400, so the width is 200 - 20 = 180. They span no height, which
  // leaves sizeDelta's 50.
  EXPECT_EQ(r->RectSize(), glm::vec2(180, 50));
  const engine::ScreenRect before = r->GetScreenRect();

  r->SetSizeWithCurrentAnchors({300, 80});
  EXPECT_EQ(r->RectSize(), glm::vec2(300, 80));
  EXPECT_EQ(r->anchorMin, glm::vec2(0, 0.5f)) << "the anchors stay";
  EXPECT_EQ(r->anchorMax, glm::vec2(0.5f, 0.5f));

  // Going back to the first size also restores the first rect, so the one stored in before is
  // still a valid base for the checks below.
  r->SetSizeWithCurrentAnchors({180, 50});
  EXPECT_EQ(r->OffsetMin(), glm::vec2(15, -25));   // 10 - (-20) * 0.25, 0 - 50 * 0.5
  EXPECT_EQ(r->OffsetMax(), glm::vec2(-5, 25));    // 10 + (-20) * 0.75, 0 + 50 * 0.5
  // From (15, -25) to (5, -35): the rect grows by 10 on both axes, to 190 x 60, and its
  // upper-right corner must not move.
  r->SetOffsetMin({5, -35});  // the lower-left corner 10 px left and down
  const engine::ScreenRect moved = r->GetScreenRect();
  ExpectRect(moved, before.min - glm::vec2(10, 10), before.size + glm::vec2(10, 10), "min corner moved");
  EXPECT_EQ(r->OffsetMax(), glm::vec2(-5, 25)) << "the other corner stays";
  // From (-5, 25) to (15, 45): this time the upper-right corner moves by 20 on both axes, and the
  // size becomes 210 x 80.
  r->SetOffsetMax({15, 45});
  ExpectRect(r->GetScreenRect(), moved.min, moved.size + glm::vec2(20, 20), "max corner moved");
  EXPECT_EQ(r->OffsetMin(), glm::vec2(5, -35));
}
