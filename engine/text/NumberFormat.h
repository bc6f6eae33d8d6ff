#pragma once
// Whole numbers as a language writes them for a player: the balance, prices,
// rewards, level numbers. The digits are grouped by threes with the
// language's separator: 12,345 in English and Japanese, 12.345 in German,
// Spanish and Brazilian Portuguese, 12 345 with a narrow no-break space
// (U+202F) in French and Russian. Spanish leaves four-digit numbers whole
// (1234, 12.345). A language the game does not know is written as English.
//
// Only for what a player reads: logs, reports and save keys keep plain
// decimal digits (Utility::StringCache).

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct NumberStyle {
  std::string_view separator;     // between groups of three digits
  int minimumGroupingDigits = 1;  // digits the leading group needs before any grouping
};

class NumberFormat {
 public:
  NumberFormat() = delete;

  // The style of the language `code` ("de", "pt_BR"); English's when unknown.
  static NumberStyle StyleOf(std::string_view code);

  // `value` in the style of `code`; a negative number starts with '-'.
  static std::string Format(std::int64_t value, std::string_view code);

  // `value` in the current world's language (Translations::Language), kept so
  // that showing it again allocates nothing: the same string until the
  // language changes, when the texts are formatted anew.
  static const std::string& Shown(std::int64_t value);

  // When `text` is exactly Format(n, from) after an optional '+' or '-'
  // sign (a number shown in the language `from`), `text` in the style of
  // `to`; otherwise `text` as it is.
  static std::string Restyle(const std::string& text, std::string_view from, std::string_view to);
};

}  // namespace engine
