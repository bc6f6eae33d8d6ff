// Weighted choice: where items sit, what a draw gives, how often, and which
// chances are refused.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/log/Log.h"
#include "utility/CRandom.h"
#include "utility/ProbabilityTable.h"

using engine::LogCapture;
using engine::LogLevel;
using Utility::CRandom;
using Utility::Probability::ProbabilityTable;

namespace Flavours {
// The values differ from the positions 0 and 1, so a text with 7 in it must come from the
// enumerator's value. The namespace is there to be stripped from the type's name.
enum class Flavour { Honey = 4, Mint = 7 };
}  // namespace Flavours

namespace {
// Gives "a" the key 1 and "b" the key 1 + 3 = 4, so a draw above 1 and up to 4 is "b", three times
// the span of "a".
ProbabilityTable<std::string> OneAndThree() {
  ProbabilityTable<std::string> table;
  table.Add(1.0f, "a");
  table.Add(3.0f, "b");
  return table;
}
}  // namespace

TEST(ProbabilityTable, ItemsSitUnderTheRunningTotalOfTheirChances) {
  const auto table = OneAndThree();
  ASSERT_EQ(table.Probabilities().size(), 2u);
  // Looking up by exact float key works because 1 and 4 and their sum have no rounding error.
  EXPECT_EQ(table.Probabilities().at(1.0f), "a");
  EXPECT_EQ(table.Probabilities().at(4.0f), "b");
  EXPECT_FLOAT_EQ(table.Sum(), 4.0f);

  // A draw gets the first item whose key is not below it: 1.0 still gives "a", 1.5 passes it and
  // gives "b", and 4.0 is the last draw with an item.
  struct Case {
    float draw;
    const char* item;
  } cases[] = {{0.0f, "a"}, {0.5f, "a"}, {1.0f, "a"}, {1.5f, "b"}, {4.0f, "b"}};
  for (const Case& c : cases) {
    const std::string* item = table.ItemAt(c.draw);
    ASSERT_NE(item, nullptr) << c.draw;
    EXPECT_EQ(*item, c.item) << c.draw;
  }
  // Beyond the total no key is left, and the answer is null, not the last item.
  EXPECT_EQ(table.ItemAt(4.5f), nullptr);
}

TEST(ProbabilityTable, RollsComeInProportionToTheChances) {
  const auto table = OneAndThree();
  CRandom random(31);
  int a = 0, b = 0;
  for (int i = 0; i < 40000; ++i) {
    const auto item = table.Roll(random);
    ASSERT_TRUE(item.has_value());
    (*item == "a" ? a : b) += 1;
  }
  // About 10000 rolls should be "a" and 30000 "b". The ratio typically strays by some 0.035, so
  // 0.15 allows for chance but not for wrong weights.
  EXPECT_NEAR(static_cast<double>(b) / a, 3.0, 0.15);
}

TEST(ProbabilityTable, ChancesThatAreNotFinitePositiveNumbersAreIgnoredWithAWarning) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // NaN needs its own case because it compares false with everything, so a test for "zero or less"
  // alone would let it in. An infinite chance would make the running total infinite.
  for (float chance : {0.0f, -0.0f, -1.0f, nan, inf, -inf}) {
    // A new capture on each pass makes the count of one entry belong to this chance alone.
    LogCapture log;
    auto table = OneAndThree();
    table.Add(chance, "c");
    EXPECT_EQ(table.Probabilities().size(), 2u) << chance;
    EXPECT_FLOAT_EQ(table.Sum(), 4.0f) << chance;
    ASSERT_EQ(log.Entries().size(), 1u) << chance;
    EXPECT_EQ(log.Entries()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.Entries()[0].message, "ProbabilityTable string:: Ignoring item c because it has zero chance");
  }
}

TEST(ProbabilityTable, ANegativeChanceNeverWinsTheRolls) {
  LogCapture log;
  ProbabilityTable<std::string> table;
  // If it were added, the running totals would go -5, -4, -3 and no longer start from zero.
  // Ignored, it leaves "a" at 1 and "b" at 2.
  table.Add(-5.0f, "cheat");
  table.Add(1.0f, "a");
  table.Add(1.0f, "b");
  CRandom random(8);
  int a = 0;
  for (int i = 0; i < 1000; ++i) {
    const auto item = table.Roll(random);
    ASSERT_TRUE(item.has_value());
    ASSERT_NE(*item, "cheat");
    a += *item == "a" ? 1 : 0;
  }
  // An even split gives 500 with a spread of about 16, so the limits of 420 and 580 are some five
  // spreads away.
  EXPECT_GT(a, 420);
  EXPECT_LT(a, 580);
}

TEST(ProbabilityTable, AChanceTooSmallToChangeTheTotalLeavesThePreviousItemInPlace) {
  LogCapture log;
  ProbabilityTable<int> table;
  table.Add(1.0e8f, 1);
  table.Add(1.0f, 2);  // 1e8 + 1 is 1e8 in float
  // Floats near 1e8 are 8 apart, so the second total would be the same key as the first, and
  // storing under it would replace item 1.
  ASSERT_EQ(table.Probabilities().size(), 1u);
  EXPECT_EQ(table.Probabilities().begin()->second, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ProbabilityTable int:: Ignoring item 2"));
}

TEST(ProbabilityTable, RollingAnEmptyTableLogsAnErrorAndGivesNoItem) {
  LogCapture log;
  ProbabilityTable<int> table;
  CRandom random(1);
  // An empty table gives an empty optional, so callers must check before they read the item.
  EXPECT_FALSE(table.Roll(random).has_value());
  ASSERT_EQ(log.Entries().size(), 1u);
  EXPECT_EQ(log.Entries()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Entries()[0].message, "ProbabilityTable int:: Table is empty");
}

TEST(ProbabilityTable, ClearEmptiesTheTableAndRestartsTheTotal) {
  auto table = OneAndThree();
  table.Clear();
  EXPECT_TRUE(table.Probabilities().empty());
  EXPECT_EQ(table.Sum(), 0.0f);
  // The new item sits at 2. Had the old total of 4 survived Clear, it would sit at 6.
  table.Add(2.0f, "z");
  EXPECT_EQ(table.Probabilities().at(2.0f), "z");
}

TEST(ProbabilityTable, TextsNameTheTypeWithoutItsNamespacesAndEnumeratorsByNumber) {
  LogCapture log;
  ProbabilityTable<Flavours::Flavour> table;
  table.Add(0.0f, Flavours::Flavour::Mint);
  CRandom random(1);
  // Mint was refused, so the table is already empty here. Clearing it adds no log entry, which the
  // count of two below relies on.
  table.Clear();
  (void)table.Roll(random);
  ASSERT_EQ(log.Entries().size(), 2u);
  EXPECT_EQ(log.Entries()[0].message, "ProbabilityTable Flavour:: Ignoring item 7 because it has zero chance");
  EXPECT_EQ(log.Entries()[1].message, "ProbabilityTable Flavour:: Table is empty");
}
