// Which things the cached still layer holds, and when it is drawn again: a
// thing joins after holding still, leaves on the frame it moves or goes (the
// layer drawn again then), is drawn over itself when only its paint changed,
// and a new view or a thing that never stops costs no redraw per frame.

#include <gtest/gtest.h>

#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/render/StillSet.h"

namespace {

using App::StillSet;

struct Thing {
  int key;  // its address names it
  StillSet::Look look;
};

struct StillSetTest : ::testing::Test {
  StillSet set;
  StillSet::View view;
  std::vector<int> keys = std::vector<int>(8);
  std::vector<Thing> things;

  StillSetTest() {
    view.target = {540.0f, 960.0f};
    view.viewport = {0.0f, 0.0f, 540.0f, 960.0f};
    for (int i = 0; i < 3; ++i) {
      Thing t{i, {}};
      t.look.placement.model = glm::translate(glm::mat4(1.0f), glm::vec3(float(i), 0.0f, 0.0f));
      things.push_back(t);
    }
  }
  // One frame of `things`; true when the layer was to be drawn again.
  bool Frame() {
    set.Begin(view);
    for (const Thing& t : things) set.Add(&keys[t.key], t.look);
    return set.Settle();
  }
  // `n` frames; how many of them drew the layer.
  int Frames(int n) {
    int redraws = 0;
    for (int i = 0; i < n; ++i) redraws += Frame() ? 1 : 0;
    return redraws;
  }
  bool Still(std::size_t index) const { return set.IsStill(index); }
  // Everything settled into the layer, drawn once.
  void Settle() {
    ASSERT_EQ(Frames(StillSet::kSettleFrames + 1), 1);
    ASSERT_TRUE(set.HasLayer());
  }
};

TEST_F(StillSetTest, ThingsThatHoldStillJoinTheLayerOnceAndStayWithoutRedraws) {
  EXPECT_EQ(Frames(StillSet::kSettleFrames), 0);
  EXPECT_FALSE(set.HasLayer()) << "nothing has settled yet: the spa is drawn whole";
  EXPECT_TRUE(Frame()) << "drawn once everything has held still";
  for (std::size_t i = 0; i < things.size(); ++i) EXPECT_TRUE(Still(i));
  EXPECT_EQ(Frames(500), 0);
  EXPECT_EQ(set.Redraws(), 1);
}

TEST_F(StillSetTest, AThingThatMovesLeavesOnThatFrameAndComesBackOnlyAfterAWait) {
  Settle();
  things[1].look.placement.model[3].x += 0.01f;
  EXPECT_TRUE(Frame()) << "the layer still shows it where it was";
  EXPECT_TRUE(Still(0));
  EXPECT_FALSE(Still(1));
  EXPECT_FALSE(set.InLayer(1));
  EXPECT_TRUE(Still(2));
  // Still again: not back after the first wait, but after four times it.
  EXPECT_EQ(Frames(StillSet::kSettleFrames + StillSet::kJoinGapFrames), 0);
  EXPECT_FALSE(Still(1));
  EXPECT_EQ(Frames(4 * StillSet::kSettleFrames), 1);
  EXPECT_TRUE(Still(1));
}

TEST_F(StillSetTest, ARepaintedThingIsDrawnOverTheLayerWithoutARedraw) {
  Settle();
  struct Case {
    const char* what;
    void (*change)(StillSet::Paint&);
  };
  const Case cases[] = {
      {"colour", [](StillSet::Paint& p) { p.color.g = 0.5f; }},
      {"glow", [](StillSet::Paint& p) { p.emissive = 1.0f; }},
      {"highlight", [](StillSet::Paint& p) { p.outline = true; }},
  };
  for (const Case& c : cases) {
    const StillSet::Paint before = things[0].look.paint;
    c.change(things[0].look.paint);
    EXPECT_FALSE(Frame()) << c.what;
    EXPECT_FALSE(Still(0)) << c.what << ": drawn over its old paint";
    EXPECT_TRUE(set.InLayer(0)) << c.what << ": its shadow is in the layer, not to be drawn again";
    EXPECT_TRUE(Still(1)) << c.what;
    things[0].look.paint = before;
    EXPECT_FALSE(Frame()) << c.what;
    EXPECT_TRUE(Still(0)) << c.what << ": the layer's paint again";
  }
  EXPECT_EQ(set.Redraws(), 1);
}

TEST_F(StillSetTest, AThingThatGoesRedrawsTheLayerAndANewOneJoinsLater) {
  Settle();
  const Thing gone = things.back();
  things.pop_back();
  EXPECT_TRUE(Frame());
  things.push_back({5, gone.look});
  EXPECT_FALSE(Frame()) << "a newcomer is drawn over the layer until it has settled";
  EXPECT_FALSE(Still(2));
  EXPECT_EQ(Frames(StillSet::kJoinGapFrames), 1);
  EXPECT_TRUE(Still(2));
}

TEST_F(StillSetTest, NewcomersJoinInBatchesAtMostOncePerGap) {
  Settle();
  // Five newcomers, one a frame: each would settle on a frame of its own.
  for (int i = 0; i < 5; ++i) {
    Thing t{3 + i, {}};
    t.look.placement.model = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, float(i + 1)));
    things.push_back(t);
    Frame();
  }
  EXPECT_EQ(Frames(StillSet::kJoinGapFrames), 1);
  for (std::size_t i = 3; i < things.size(); ++i) EXPECT_TRUE(Still(i)) << i;
  EXPECT_EQ(set.Redraws(), 2);
}

TEST_F(StillSetTest, ANewViewEmptiesTheLayerUntilItHasSettled) {
  Settle();
  view.viewProjection[3].x = 0.25f;
  EXPECT_FALSE(Frame());
  EXPECT_FALSE(set.HasLayer());
  EXPECT_FALSE(Still(0));
  EXPECT_EQ(Frames(StillSet::kSettleFrames), 1) << "everything back at once";
  EXPECT_TRUE(Still(0));
  // A window of another size is another view too.
  view.target = {1080.0f, 1920.0f};
  Frame();
  EXPECT_FALSE(set.HasLayer());
}

TEST_F(StillSetTest, AThingThatNeverStopsNeverJoinsAndCostsNoRedraws) {
  Settle();
  int redraws = 0;
  for (int i = 0; i < 1000; ++i) {
    things[2].look.placement.model[3].y = 0.001f * float(i + 1);
    redraws += Frame() ? 1 : 0;
  }
  EXPECT_EQ(redraws, 1) << "only the frame it first moved";
  EXPECT_FALSE(Still(2));
  EXPECT_TRUE(Still(0));
}

TEST_F(StillSetTest, AKeyAddedTwiceInAFrameIsNeverStill) {
  things.push_back({0, things[0].look});
  Frames(StillSet::kSettleFrames + 1);
  ASSERT_TRUE(set.HasLayer());
  EXPECT_FALSE(Still(0));
  EXPECT_FALSE(Still(3));
  EXPECT_TRUE(Still(1));
}

}  // namespace
