// The words a resting pointer shows over a visitor or a table: the game writes
// them on the object's label, the tooltip finds them through the real hit
// test. Seats and everything else show nothing.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/input/HoverLabel.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/Tables.h"
#include "spa/TreatmentWords.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Treatment;

using Pref = IconsInfo::EPreference;

namespace {

struct Words {
  const char* visitor;
  const char* table;
};
const std::map<Pref, Words> kWords = {
    {Pref::None, {"No preference", "Plain table"}},
    {Pref::Aromaterapy, {"Aromatherapy massage", "Aromatherapy massage"}},
    {Pref::Feet_Massage, {"Feet massage", "Feet massage"}},
    {Pref::Head_Massage, {"Head massage", "Head massage"}},
    {Pref::Honey_Massage, {"Honey massage", "Honey massage"}},
    {Pref::Vip, {"VIP guest", "VIP table"}},
};

TEST(TreatmentWords, EveryPreferenceHasWordsForAVisitorAndForATable) {
  for (const auto& [preference, words] : kWords) {
    SCOPED_TRACE(ToString(preference));
    EXPECT_EQ(TreatmentWords::ForVisitor(preference), words.visitor);
    EXPECT_EQ(TreatmentWords::ForTable(preference), words.table);
  }
}

struct Pointing : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}, 5};

  void SetUp() override { world.RunFrame(); }
  // What the tooltip shows with the pointer on `object`, `lift` above its feet.
  static std::string At(const engine::SceneObject* object, float lift) {
    const glm::vec3 screen = engine::Camera::main()->WorldToScreenPoint(object->GetPosition() + glm::vec3(0, lift, 0));
    return std::string(engine::HoverLabel::At(glm::vec2(screen)));
  }
};

TEST_F(Pointing, ATableShowsWhatItOffersAndASeatShowsNothing) {
  Tables::Instance()->SetUnlockedIndex(3);  // Table 3 is bought later in play
  struct Case {
    const char* table;
    Pref offers;
  };
  for (const Case& c : {Case{"Table 1", Pref::None}, Case{"Table 2", Pref::Head_Massage},
                        Case{"Table 3", Pref::Aromaterapy}}) {
    SCOPED_TRACE(c.table);
    auto* table = world.Get<BasicMassageTable>(c.table);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Preference(), c.offers) << "the small level's tables";
    EXPECT_EQ(At(table->sceneObject(), 0.5f), kWords.at(c.offers).table);
  }
  EXPECT_EQ(At(world.Find("Seat 2"), 0.5f), "") << "a free seat has nothing to say";
}

TEST_F(Pointing, AVisitorShowsTheWishItDrewEachTimeItDrawsOne) {
  auto* seat = world.Get<BasicWaitingSeat>("Seat 1");
  world.RunUntil([&] { return seat->visitor && seat->visitor->IsInteractable(); }, 30.0f);
  BasicVisitor* v = seat->visitor.Get();
  ASSERT_NE(v, nullptr);
  // Above the seat's back, so the pointer rests on the visitor, not the seat.
  EXPECT_EQ(At(v->sceneObject(), 1.5f), kWords.at(v->Preference()).visitor);

  std::set<Pref> drawn;
  for (int i = 0; i < 40; ++i) {
    v->GenerateReward();  // what a recycled visitor does before it walks in
    drawn.insert(v->Preference());
    ASSERT_EQ(At(v->sceneObject(), 1.5f), kWords.at(v->Preference()).visitor) << "draw " << i;
  }
  EXPECT_GE(drawn.size(), 2u) << "the draws changed the wish at least once";
}

}  // namespace
