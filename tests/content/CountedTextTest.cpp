// Texts that show a count take the catalogue's plural form for it (three in
// Russian, one in Japanese, two in English), with the count grouped as the
// language writes numbers; every shipped catalogue fills every form.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "content/Languages.h"
#include "engine/text/Translations.h"
#include "flow/screens/ScreenText.h"

using Content::Languages;
using UI::Screens::FormatCount;

namespace {

const std::string kNarrow = "\u202F";

std::string Reward(std::int64_t n) { return FormatCount("+{0} coin", "+{0} coins", n); }

}  // namespace

TEST(CountedText, TheRewardTakesTheLanguagesFormForEachCount) {
  struct Case {
    const char* code;
    std::int64_t n;
    std::string shown;
  };
  const Case cases[] = {
      {"en", 1, "+1 coin"},
      {"en", 0, "+0 coins"},
      {"en", 21, "+21 coins"},
      {"en", 1500, "+1,500 coins"},
      {"ru", 1, "+1 монета"},
      {"ru", 2, "+2 монеты"},
      {"ru", 4, "+4 монеты"},
      {"ru", 5, "+5 монет"},
      {"ru", 11, "+11 монет"},
      {"ru", 12, "+12 монет"},
      {"ru", 21, "+21 монета"},
      {"ru", 22, "+22 монеты"},
      {"ru", 111, "+111 монет"},
      {"ru", 1500, "+1" + kNarrow + "500 монет"},
      {"ja", 1, "+1 コイン"},
      {"ja", 50, "+50 コイン"},
      {"ja", 1500, "+1,500 コイン"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.code) + " " + std::to_string(c.n));
    ASSERT_TRUE(Languages::Apply(c.code));
    EXPECT_EQ(Reward(c.n), c.shown);
  }
}

TEST(CountedText, EveryShippedLanguageTranslatesEveryFormOfTheCount) {
  for (const Content::Language& language : Languages::All()) {
    if (language.code == "en") continue;
    SCOPED_TRACE(std::string(language.code));
    ASSERT_TRUE(Languages::Apply(language.code));
    // Counts that reach every form of the shipped plural rules (Russian's
    // three need 1, 2 and 5; French's "one" covers 0 and 1).
    for (std::int64_t n : {0, 1, 2, 3, 5, 11, 21, 22, 25, 101, 1000}) {
      const std::string shown = Reward(n);
      EXPECT_EQ(shown.find("coin"), std::string::npos) << n << ": " << shown << " is the English form";
      EXPECT_EQ(shown.find("{0}"), std::string::npos) << n << ": " << shown;
    }
  }
}
