/*
 * Checks the fixed rules behind visitors and their pay: the factor a preference puts on the base
 * reward, which kinds of table a visitor accepts, and the text of a preference. The tests build no
 * world and pass nothing to one another, so their order does not matter.
 */
#include "spa/GlobalConstants.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Spa;
using namespace Treatment;

namespace {

using P = IconsInfo::EPreference;

TEST(GlobalConstants, MultipliersTurnABaseRewardOf50IntoTheAuthoredRewards) {
  struct Case {
    P preference;
    float multiplier;
    int64_t reward;
  };
  const Case cases[] = {{P::None, 1.0f, 50},         {P::Aromaterapy, 1.8f, 90},
                        {P::Feet_Massage, 2.4f, 120}, {P::Head_Massage, 2.8f, 140},
                        {P::Honey_Massage, 3.4f, 170}, {P::Vip, 5.0f, 250}};
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.preference));
    EXPECT_EQ(GlobalConstants::PreferenceMultiplier(c.preference), c.multiplier);
    // The reward is a single-precision product truncated toward zero.
    const float product = GlobalConstants::PreferenceMultiplier(c.preference) * 50.0f;
    // The float variable matters here. 1.8f is slightly under 1.8, and 50 times it in double
    // precision is 89.9999976, which truncates to 89; rounded to float the product is exactly 90.
    EXPECT_EQ(static_cast<int64_t>(product), c.reward);
  }
}

// 6 and -1 lie on either side of the enumerators. Such a value leaves the base reward as it is, 50
// x 1.0 = 50.
TEST(GlobalConstants, MultiplierOfAValueOutsideTheEnumerationIsThePlainFactor) {
  EXPECT_EQ(GlobalConstants::PreferenceMultiplier(static_cast<P>(6)), 1.0f);
  EXPECT_EQ(GlobalConstants::PreferenceMultiplier(static_cast<P>(-1)), 1.0f);
}

// The rule is not symmetric, so the argument order counts: a None visitor takes a Feet_Massage
// table, but a Feet_Massage visitor refuses a None table.
TEST(GlobalConstants, OnlyNoneAndVipVisitorsTakeATableOfAnotherKind) {
  struct Case {
    P visitor;
    P table;
    bool compatible;
  };
  const Case cases[] = {
      {P::Feet_Massage, P::Feet_Massage, true}, {P::Feet_Massage, P::Head_Massage, false},
      {P::Feet_Massage, P::None, false},        {P::Aromaterapy, P::Vip, false},
      {P::Honey_Massage, P::Aromaterapy, false}, {P::Vip, P::None, true},
      {P::Vip, P::Feet_Massage, true},          {P::Vip, P::Head_Massage, true},
      {P::None, P::None, true},                 {P::None, P::Feet_Massage, true},
      {P::None, P::Honey_Massage, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(ToString(c.visitor) + " on " + ToString(c.table));
    EXPECT_EQ(GlobalConstants::IsCompatible(c.visitor, c.table), c.compatible);
  }
}

TEST(IconsInfo, ToStringGivesTheEnumeratorNameOrTheNumberOfAnUnknownValue) {
  EXPECT_EQ(ToString(P::None), "None");
  EXPECT_EQ(ToString(P::Aromaterapy), "Aromaterapy");
  EXPECT_EQ(ToString(P::Feet_Massage), "Feet_Massage");
  EXPECT_EQ(ToString(P::Head_Massage), "Head_Massage");
  EXPECT_EQ(ToString(P::Honey_Massage), "Honey_Massage");
  EXPECT_EQ(ToString(P::Vip), "Vip");
  EXPECT_EQ(ToString(static_cast<P>(9)), "9");
}

}  // namespace
