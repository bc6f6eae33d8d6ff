#include "flow/screens/ScreenText.h"

#include <limits>

#include "engine/text/NumberFormat.h"
#include "engine/text/Translations.h"

namespace UI::Screens {

namespace {

std::string Fill(std::string_view pattern, const std::string& number) {
  std::string out;
  out.reserve(pattern.size() + number.size());
  for (std::size_t i = 0; i < pattern.size();) {
    if (pattern.compare(i, 3, "{0}") == 0) {
      out += number;
      i += 3;
    } else {
      out += pattern[i++];
    }
  }
  return out;
}

}  // namespace

std::string FormatLevel(const std::string& pattern, std::int32_t levelIndex) {
  // The counter is kept below the int32 maximum, but a widened sum costs nothing.
  return Fill(pattern, engine::NumberFormat::Shown(static_cast<std::int64_t>(levelIndex) + 1));
}

std::string FormatCount(std::string_view singular, std::string_view plural, std::int64_t count) {
  // Plural rules take a count of things, never below nothing.
  const std::uint64_t n = count < 0 ? static_cast<std::uint64_t>(-(count + 1)) + 1u : static_cast<std::uint64_t>(count);
  return Fill(engine::TrN(singular, plural, n), engine::NumberFormat::Shown(count));
}

}  // namespace UI::Screens
