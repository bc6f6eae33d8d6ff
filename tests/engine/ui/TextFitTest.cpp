// Fitting a text into its box: shrink first, then wrap, an ellipsis only when
// neither is enough, and no line ever wider than the box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/TextFit.h"

namespace {

// A monospaced font: half the size per character, a whole size per CJK one.
float Measure(std::string_view text, float size) {
  float width = 0.0f;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const std::size_t n = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4;
    width += n >= 3 && text.substr(i, n) != "\u2026" ? size : size * 0.5f;
    i += n;
  }
  return width;
}

struct Case {
  const char* what;
  const char* text;
  float width, height, size;
  float expectSize;
  std::vector<std::string> lines;
  bool cut;
};

TEST(TextFit, ShrinksThenWrapsThenCutsAndNeverRunsPastTheBox) {
  const Case cases[] = {
      {"fits as authored", "Play", 100, 50, 20, 20, {"Play"}, false},
      {"shrinks a little", "Continue", 72, 30, 20, 18, {"Continue"}, false},  // 80 wide at 20
      {"wraps at a space", "Restore purchases", 100, 60, 20, 20, {"Restore", "purchases"}, false},
      {"wraps smaller when two lines are too tall", "Restore purchases", 100, 40, 20, 17, {"Restore", "purchases"}, false},
      {"cuts one line that cannot wrap", "Käufewiederherstellen", 100, 20, 20, 14, {"Käufewiederhe\u2026"}, true},
      {"cuts the last of the lines the box holds", "aaaa bbbb cccc dddd eeee ffff", 40, 34, 20, 14,
       {"aaaa", "bbbb\u2026"}, true},
      {"wraps CJK between characters", "星をタップして評価", 100, 50, 20, 20, {"星をタップ", "して評価"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const engine::TextFitResult fit =
        engine::TextFit::Fit(c.text, c.width, c.height, c.size, c.size * engine::TextFit::kMinScale, Measure);
    EXPECT_NEAR(fit.fontSize, c.expectSize, 0.01f);
    EXPECT_EQ(fit.lines, c.lines);
    EXPECT_EQ(fit.cut, c.cut);
    EXPECT_GE(fit.fontSize, c.size * engine::TextFit::kMinScale - 0.01f);
    for (const std::string& line : fit.lines) EXPECT_LE(Measure(line, fit.fontSize), c.width + 0.01f) << line;
    if (fit.lines.size() > 1) {
      EXPECT_LE(static_cast<float>(fit.lines.size()) * fit.fontSize * engine::TextFit::kLineHeight, c.height + 0.01f);
    }
  }
}

TEST(TextFit, AnEnlargedTextGivesBackItsGrowthBeforeWrappingButNoMore) {
  // Authored at 20, shown at 150% (30): a tight box may take it down to the
  // authored floor (14), not to 70% of the enlarged size.
  const auto fit = engine::TextFit::Fit("Continue", 60, 24, 30, 14, Measure);  // 120 wide at 30
  EXPECT_NEAR(fit.fontSize, 15.0f, 0.01f);
  EXPECT_EQ(fit.lines, std::vector<std::string>{"Continue"});
  EXPECT_FALSE(fit.cut);
  const auto floor = engine::TextFit::Fit("Continue", 40, 24, 30, 14, Measure);
  EXPECT_NEAR(floor.fontSize, 14.0f, 0.01f);
  EXPECT_TRUE(floor.cut);
}

TEST(TextFit, AText150PercentLargeNeverShrinksBackTowardsItsSizeAt100Percent) {
  struct Scaled {
    const char* what;
    const char* text;
    float width, height, scale;
    float expectSize;
    std::vector<std::string> lines;
    bool cut;
  };
  // Authored at 20. "Restore purchases" is 170 wide at 20: at 100% it shrinks
  // to 16.5 in a box 140 wide, and an enlarged one used to shrink to the same.
  const Scaled cases[] = {
      {"wraps at the enlarged size where the box is tall enough", "Restore purchases", 140, 80, 1.5f, 30,
       {"Restore", "purchases"}, false},
      {"keeps half of its growth at the least", "Restore purchases", 140, 40, 1.5f, 20.59f,
       {"Restore purc\u2026"}, true},
      {"a tight widget asks to grow rather than shrink back", "Continue", 80, 24, 1.5f, 25.0f, {"Conti\u2026"},
       true},
      {"at 125%", "Continue", 80, 24, 1.25f, 22.5f, {"Contin\u2026"}, true},
      {"at 100% the language floor holds", "Restore purchases", 140, 40, 1.0f, 16.47f, {"Restore purchases"},
       false},
  };
  for (const Scaled& c : cases) {
    SCOPED_TRACE(c.what);
    const float atAuthored = engine::TextFit::Fit(c.text, c.width, c.height, 20, 14, Measure).fontSize;
    const auto fit = engine::TextFit::FitScaled(c.text, c.width, c.height, 20, c.scale, Measure);
    EXPECT_NEAR(fit.fontSize, c.expectSize, 0.05f);
    EXPECT_EQ(fit.lines, c.lines);
    EXPECT_EQ(fit.cut, c.cut);
    EXPECT_GE(fit.fontSize, atAuthored * (1.0f + (c.scale - 1.0f) * 0.5f) - 0.01f);
    for (const std::string& line : fit.lines) EXPECT_LE(Measure(line, fit.fontSize), c.width + 0.01f) << line;
  }
}

}  // namespace
