// Numbers as each language writes them for a player, and numbers already on
// screen regrouped when the language changes.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Scene.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Translations.h"
#include "engine/ui/UIText.h"
#include "engine/world/World.h"

using engine::NumberFormat;

namespace {

// Checks how NumberFormat writes 64-bit numbers for each language, how it turns a written number
// from one language's style into another's, and what a language switch does to numbers already
// shown. The first two tests run tables of cases through Format and Restyle; the last makes a
// World of its own current and follows a number from Shown into a text on screen and through the
// switch. This constant is the narrow no-break space that French and Russian put between groups.
const std::string kNarrow = "\u202F";

}  // namespace

TEST(NumberFormat, EachLanguageGroupsTheDigitsItsOwnWay) {
  struct Case {
    const char* code;
    std::int64_t value;
    std::string shown;
  };
  // The lowest 64-bit value has a magnitude one above the highest, so dropping its sign by
  // negating it as a signed number would overflow.
  const Case cases[] = {
      {"en", 0, "0"},
      {"en", 999, "999"},
      {"en", 1000, "1,000"},
      {"en", 12345, "12,345"},
      {"en", 1234567, "1,234,567"},
      {"en", -1234, "-1,234"},
      {"en", std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {"en", std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
      {"de", 1234, "1.234"},
      {"de", 12345, "12.345"},
      {"es", 1234, "1234"},  // a four-digit number stays whole
      {"es", 12345, "12.345"},
      {"es", -1234567, "-1.234.567"},
      {"pt_BR", 1234, "1.234"},
      {"fr", 12345, "12" + kNarrow + "345"},
      {"fr", 1000000, "1" + kNarrow + "000" + kNarrow + "000"},
      {"ru", 12345, "12" + kNarrow + "345"},
      {"ja", 12345, "12,345"},
      {"qps", 12345, "12,345"},  // not a language: English's way
      {"", 12345, "12,345"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.value));
    EXPECT_EQ(NumberFormat::Format(c.value, c.code), c.shown);
  }
}

TEST(NumberFormat, OnlyANumberWrittenExactlyTheOldWayIsRestyled) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    std::string expected;
  };
  // A text changes only if it is what the old language would write, apart from a leading plus.
  // English writes 1250 as "1,250", so "1250" stays, while "1234" passes as Spanish, which leaves
  // four digits whole.
  const Case cases[] = {
      {"1,250", "en", "de", "1.250"},
      {"+1,250", "en", "fr", "+1" + kNarrow + "250"},
      {"-12.345", "de", "en", "-12,345"},
      {"1234", "es", "en", "1,234"},
      {"50", "en", "de", "50"},
      {"1250", "en", "de", "1250"},     // not how English writes it: not a number of ours
      {"1,25", "en", "de", "1,25"},     // a group of two is no grouping
      {"Level 3", "en", "de", "Level 3"},
      {"3 min", "en", "de", "3 min"},
      {"+", "en", "de", "+"},
      {"", "en", "de", ""},
      {"99999999999999999999", "en", "de", "99999999999999999999"},  // beyond 64 bits: left alone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " " + c.from + "->" + c.to);
    EXPECT_EQ(NumberFormat::Restyle(c.text, c.from, c.to), c.expected);
  }
}

TEST(NumberFormat, AShownNumberIsKeptPerLanguageAndSwitchingRegroupsTheTextsOnScreen) {
  engine::World world;
  // Declared after the world, so it is destroyed first and the world outlives its time as the
  // current one.
  engine::World::Scope current(world);
  engine::Translations::Use("en", engine::MessageCatalogue{});
  const std::string& first = NumberFormat::Shown(4321);
  EXPECT_EQ(first, "4,321");
  // Comparing addresses shows that the second call returned the stored text and did not build an
  // equal one.
  EXPECT_EQ(&NumberFormat::Shown(4321), &first) << "shown again, the very same text";

  auto* balance = engine::Scene::Current().CreateObject("Balance")->AddComponent<engine::UIText>();
  balance->text = first;
  auto* level = engine::Scene::Current().CreateObject("Level")->AddComponent<engine::UIText>();
  level->text = "Level 1,000";  // a pattern's text: its owner sets it again on Changed
  // No frame runs between the switch and the checks, so the texts must already be regrouped when
  // Switch returns. Only the balance changes, as its whole text is a number in the English style.
  engine::Translations::Switch("de", engine::MessageCatalogue{});
  EXPECT_EQ(balance->text, "4.321");
  EXPECT_EQ(level->text, "Level 1,000");
  EXPECT_EQ(NumberFormat::Shown(4321), "4.321");
}
