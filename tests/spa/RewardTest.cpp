// What visitors want and pay, drawn from the shown tables, and the indicator
// pool being reused as visitors come and go.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "indicators/TopIconsRoot.h"
#include "profile/PlayerProfile.h"
#include "spa/BasicPlace.h"
#include "spa/BasicVisitor.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/GlobalConstants.h"
#include "spa/Tables.h"
#include "spa/TreatmentWords.h"
#include "spa/VisitorsQueue.h"
#include "support/SpaWorld.h"

using namespace Spa;
using namespace Indicators;
using namespace Treatment;

using Pref = IconsInfo::EPreference;

namespace {
struct Rewards : ::testing::Test {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}, 11};
  BasicVisitor* visitor = nullptr;
  void SetUp() override {
    // A tenth of a second is enough for the seat to call its visitor, who is still walking. That
    // doesn't matter here, since the tests draw rewards by calling the visitor directly.
    world.RunSeconds(0.1f);
    visitor = world.Get<BasicWaitingSeat>("Seat 1")->visitor.Get();
    ASSERT_NE(visitor, nullptr);
  }
  // Draws `n` rewards and tallies the preferences.
  std::map<Pref, int> Draw(int n) {
    std::map<Pref, int> seen;
    for (int i = 0; i < n; ++i) {
      visitor->GenerateReward();
      ++seen[visitor->Preference()];
      float m = GlobalConstants::PreferenceMultiplier(visitor->Preference());
      // The base reward runs from 44 to 66 and the product is cut to whole coins. For Head_Massage
      // at 2.8 that gives 123 (from 123.2) to 184 (from 184.8). The checks are EXPECTs because an
      // ASSERT can't be used in a function that returns a value.
      std::int64_t low = static_cast<std::int64_t>(m * 44.0f), high = static_cast<std::int64_t>(m * 66.0f);
      EXPECT_GE(visitor->reward, low);
      EXPECT_LE(visitor->reward, high);
    }
    return seen;
  }
};
}  // namespace

TEST_F(Rewards, PreferencesComeOnlyFromTheShownTablesPlusVip) {
  // Shown: a plain table and a Head_Massage table: perk probability 0.3.
  auto seen = Draw(4000);
  // count() is used for the absent preferences because operator[] would add an entry for them to
  // the tally.
  EXPECT_EQ(seen.count(Pref::Aromaterapy), 0u) << "its table is locked";
  EXPECT_EQ(seen.count(Pref::Feet_Massage), 0u);
  double vip = seen[Pref::Vip] / 4000.0;
  // Over 4000 draws the share of Vip strays by about 0.004 (one standard deviation), so 0.015
  // leaves room for chance but would still show a changed probability.
  EXPECT_NEAR(vip, 0.08, 0.015);
  // Head: 0.3 (perk draw) x 1/2 (of two shown preferences) x 0.92 (not made Vip).
  EXPECT_NEAR(seen[Pref::Head_Massage] / 4000.0, 0.3 * 0.5 * 0.92, 0.025);
}

TEST_F(Rewards, APaymentToAFullPurseKeepsItFull) {
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  // The second balance still has room for 10 coins, so a check for an already full purse would not
  // be enough: the sum itself must be capped before it overflows.
  const std::int64_t balances[] = {kMost, kMost - 10};
  for (std::int64_t balance : balances) {
    Profile::PlayerProfile::SetSoftCurrency(balance);
    visitor->GenerateReward();
    ASSERT_GT(visitor->reward, 10);
    visitor->Pay();
    EXPECT_EQ(Profile::PlayerProfile::SoftCurrency(), kMost) << "from " << balance;
  }
}

TEST_F(Rewards, WithNoPerkTableShownNoVisitorGetsATablePreference) {
  // Table 2 is the only perk table shown. Vip doesn't depend on any table, so about 80 of the 1000
  // draws still become Vip and the other 920 or so stay None.
  world.Find("Table 2")->SetActive(false);
  auto seen = Draw(1000);
  // The size is read before the lookups below, which would insert a missing key and hide its
  // absence.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_GT(seen[Pref::None], 850);
  EXPECT_GT(seen[Pref::Vip], 40);
}

TEST_F(Rewards, AVipPaysFiveTimesTheBaseRewardTruncated) {
  // At 0.08 a draw, 500 misses in a row are practically impossible, so running out of tries means
  // that Vip is no longer drawn.
  for (int i = 0; i < 500 && visitor->Preference() != Pref::Vip; ++i) visitor->GenerateReward();
  ASSERT_EQ(visitor->Preference(), Pref::Vip);
  // The base is a whole number before it is multiplied, so the result divides by 5; the bounds are
  // 5 x 44 and 5 x 66.
  EXPECT_EQ(visitor->reward % 5, 0);
  EXPECT_GE(visitor->reward, 220);
  EXPECT_LE(visitor->reward, 330);
}

TEST(IndicatorPool, VisitorsComingAndGoingReuseTheirIndicatorsAndThemselves) {
  testing_support::SpaWorld world{{testing_support::SmallLevelJson()}, 3};
  // A seasoned player: the tutorial's first step would hold patience still.
  Profile::PlayerProfile::SetTutorialIsDone(true);
  int departures = 0;
  engine::Subscription sub = BasicVisitor::LeftUnpaid.Subscribe([&] { ++departures; });
  // One turn of a seat takes the walk in, 12 s of patience and the pause before the next call.
  // Eight departures therefore mean that seats were filled again, without which the pool sizes
  // below would prove nothing.
  world.RunSeconds(200.0f);  // visitors arrive, give up and leave, over and over
  EXPECT_GE(departures, 8);
  std::vector<TopIcons*> indicators;
  // Indicators at rest in the pool are switched off, so the search has to take in inactive
  // children; counting only the visible ones would miss a pool that keeps growing.
  TopIconsRoot::Instance()->sceneObject()->GetComponentsInChildren(indicators, true);
  EXPECT_LE(indicators.size(), 2u) << "at most the visitors out at one time";
  std::vector<BasicVisitor*> visitors;
  VisitorsQueue::Instance()->sceneObject()->GetComponentsInChildren(visitors, true);
  EXPECT_LE(visitors.size(), 3u) << "the template and at most two clones";
}

TEST_F(Rewards, ABaseRewardOfFiftyPaysItsPreferencesMultipleInWholeCoins) {
  world.Get<BasicPlace>("Table 3")->Show();  // the aromatherapy table joins the shown ones
  // With both ends at 50 the base is no longer random, and each preference has exactly one right
  // payment.
  visitor->MinReward = visitor->MaxReward = 50;
  // 1.8 x 50 and 2.8 x 50 taken in double precision fall just short (89, 139).
  const std::pair<Pref, std::int64_t> cases[] = {
      {Pref::None, 50}, {Pref::Aromaterapy, 90}, {Pref::Head_Massage, 140}, {Pref::Vip, 250}};
  for (const auto& [preference, expected] : cases) {
    int draws = 0;
    // The draw comes before the test because the visitor may already have the wanted preference,
    // with a reward drawn from the old range.
    do visitor->GenerateReward();
    while (visitor->Preference() != preference && ++draws < 3000);
    ASSERT_EQ(visitor->Preference(), preference);
    EXPECT_EQ(visitor->reward, expected) << TreatmentWords::ForVisitor(preference);
  }
}

TEST_F(Rewards, TheIndicatorShowsAPreferenceIconOnlyForAVisitorWithAPreference) {
  ASSERT_TRUE(visitor->topIcons && visitor->topIcons->icon);
  const engine::SceneObject* icon = visitor->topIcons->icon->sceneObject();
  int none = 0, some = 0;
  // Draws go on until both kinds have turned up. The two checks after the loop make sure that
  // neither branch went untested.
  for (int i = 0; i < 200 && (none == 0 || some == 0); ++i) {
    visitor->GenerateReward();
    const bool plain = visitor->Preference() == Pref::None;
    EXPECT_EQ(icon->activeSelf(), !plain) << "preference " << static_cast<int>(visitor->Preference());
    if (!plain) {
      EXPECT_FALSE(visitor->topIcons->icon->sprite.empty());
    }
    ++(plain ? none : some);
  }
  EXPECT_GT(none, 0);
  EXPECT_GT(some, 0);
}
