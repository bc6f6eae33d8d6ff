// Two taps, in either order, send a visitor to a compatible free table; the
// rest is ignored. Taps go through the real hit test.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/Seats.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Treatment;

using Pref = IconsInfo::EPreference;

namespace {

// A place without a model renderer counts as not highlighted. The pointer is tested first so that
// the material is read only when there is one.
bool Highlighted(const BasicPlace* place) {
  return place->modelRenderer && place->modelRenderer->GetMaterial()->outline;
}

// Every test starts with two settled visitors and three unlocked tables, so the first tap of a
// test can already choose something. The pointers refer to objects owned by the level inside
// `world`.
struct SelectionTest : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}};
  BasicWaitingSeat *seat1 = nullptr, *seat2 = nullptr;
  BasicMassageTable *plain = nullptr, *head = nullptr, *aroma = nullptr;

  void SetUp() override {
    // The level is shown in this first frame; the seats and tables looked up below exist only
    // after it.
    world.RunFrame();
    Seats::Instance()->SetUnlockedIndex(2);
    Tables::Instance()->SetUnlockedIndex(3);
    seat1 = world.Get<BasicWaitingSeat>("Seat 1");
    seat2 = world.Get<BasicWaitingSeat>("Seat 2");
    plain = world.Get<BasicMassageTable>("Table 1");
    head = world.Get<BasicMassageTable>("Table 2");
    aroma = world.Get<BasicMassageTable>("Table 3");
    ASSERT_TRUE(seat1 && seat2 && plain && head && aroma);
    // The wait gives up after 30 s whether or not both visitors have settled, so the next line
    // asserts the same condition again.
    world.RunUntil([&] { return Seated(seat1) && Seated(seat2); }, 30.0f);
    ASSERT_TRUE(Seated(seat1) && Seated(seat2));
  }
  // A seat holds its visitor while that visitor is still walking in, so a non-null pointer is not
  // enough; IsInteractable turns true once it has settled.
  static bool Seated(BasicWaitingSeat* s) { return s->visitor && s->visitor->IsInteractable(); }
  // Overwrites the wish the visitor drew for itself, so that a test decides which tables match.
  // The seat must hold a visitor.
  BasicVisitor* On(BasicWaitingSeat* s, Pref p) {
    s->visitor->preference = p;
    return s->visitor.Get();
  }
  void TapAndStep(const BasicPlace* place) {
    world.Tap(place->sceneObject());
    world.RunFrame();
  }
  void TapAndStep(const BasicVisitor* v) {
    world.Tap(v->sceneObject(), 0.9f);
    world.RunFrame();
  }
};

}  // namespace

TEST_F(SelectionTest, AnIncompatibleTableIsIgnoredAndTheMatchingOneTakesTheVisitor) {
  BasicVisitor* v = On(seat1, Pref::Head_Massage);
  TapAndStep(v);
  TapAndStep(aroma);
  EXPECT_TRUE(Selection::GotVisitor());
  EXPECT_FALSE(Selection::GotTable());
  EXPECT_FALSE(Highlighted(aroma));
  // Tried after the aroma table to show that a refused table leaves the chosen visitor in place,
  // however many are tapped before the matching one.
  TapAndStep(plain);
  EXPECT_TRUE(Selection::GotVisitor()) << "a plain table does not take a visitor who wants a head massage";
  TapAndStep(head);
  EXPECT_EQ(head->visitor.Get(), v);
  EXPECT_FALSE(Selection::GotVisitor());
  EXPECT_FALSE(seat1->visitor);
  EXPECT_TRUE(Highlighted(head)) << "stays highlighted until the visitor settles";
  // Being sent makes the visitor non-interactable until it arrives, so this wait covers the whole
  // walk to the table.
  world.RunUntil([&] { return v->IsInteractable(); }, 30.0f);
  EXPECT_FALSE(Highlighted(head));
}

TEST_F(SelectionTest, ATableFirstThenAVipVisitorSendsAtOnce) {
  TapAndStep(plain);
  EXPECT_TRUE(Selection::GotTable());
  EXPECT_TRUE(Highlighted(plain));
  // The wish is set before the visitor is tapped, because that tap completes the pair and sends
  // the visitor.
  BasicVisitor* vip = On(seat2, Pref::Vip);
  TapAndStep(vip);
  EXPECT_EQ(plain->visitor.Get(), vip);
  EXPECT_FALSE(Selection::GotTable());
  EXPECT_FALSE(Selection::GotVisitor());
}

TEST_F(SelectionTest, ASecondTableOrVisitorReplacesTheFirstAndItsHighlight) {
  TapAndStep(plain);
  TapAndStep(head);
  EXPECT_FALSE(Highlighted(plain));
  EXPECT_TRUE(Highlighted(head));
  EXPECT_FALSE(plain->visitor);
  EXPECT_FALSE(head->visitor) << "no visitor moves";
  // Clears the table choice by hand; with `head` still chosen, the tap on `x` below could complete
  // a pair instead of only choosing a visitor.
  Selection::Instance()->Table = nullptr;
  head->Select(false);

  BasicVisitor* x = On(seat1, Pref::None);
  BasicVisitor* y = On(seat2, Pref::None);
  TapAndStep(x);
  EXPECT_TRUE(Highlighted(seat1));
  TapAndStep(x);
  EXPECT_TRUE(Highlighted(seat1)) << "tapping the chosen visitor again keeps it";
  EXPECT_EQ(Selection::Instance()->Visitor.Get(), x);
  TapAndStep(y);
  EXPECT_FALSE(Highlighted(seat1));
  EXPECT_TRUE(Highlighted(seat2));
  EXPECT_EQ(Selection::Instance()->Visitor.Get(), y);
}

TEST_F(SelectionTest, AnOccupiedTableIgnoresTapsAndAnotherTableIsChosenAnew) {
  BasicVisitor* x = On(seat1, Pref::None);
  TapAndStep(x);
  TapAndStep(plain);
  ASSERT_EQ(plain->visitor.Get(), x);
  // The table was given its visitor when the pair was made, so it counts as occupied while `x` is
  // still on its way.
  TapAndStep(plain);
  EXPECT_FALSE(Selection::GotTable()) << "occupied";
  TapAndStep(head);
  EXPECT_TRUE(Selection::GotTable());
  EXPECT_EQ(Selection::Instance()->Table.Get(), head);
}

TEST_F(SelectionTest, AVisitorWhoseObjectIsGoneCountsAsNotChosen) {
  BasicVisitor* x = On(seat1, Pref::None);
  TapAndStep(x);
  ASSERT_TRUE(Selection::GotVisitor());
  // No frame runs between the destruction and the check, so GotVisitor itself has to notice that
  // the object is gone.
  engine::Scene::Current().Destroy(x->sceneObject());
  EXPECT_FALSE(Selection::GotVisitor());
}
