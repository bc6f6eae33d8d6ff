/*
 * Writes 64-bit integers as grouped decimal text and regroups text already written for another
 * language. Format does the grouping with the style StyleOf finds for a code, and Restyle uses it
 * twice: to prove that the text is such a number, then to write it anew. Shown keeps Format's
 * results in the current world, under the language they were made for.
 */
#include "engine/text/NumberFormat.h"

#include <array>
#include <charconv>
#include <limits>
#include <unordered_map>

#include "engine/text/Translations.h"
#include "engine/world/World.h"

namespace engine {

namespace {

constexpr std::string_view kNarrowNoBreakSpace = "\u202F";

struct Styled {
  std::string_view code;
  NumberStyle style;
};

// The first entry doubles as the fallback in StyleOf, so English must stay at the front. Codes are
// matched whole: "pt" does not find "pt_BR".
constexpr std::array<Styled, 7> kStyles{{
    {"en", {",", 1}},
    {"de", {".", 1}},
    {"es", {".", 2}},
    {"fr", {kNarrowNoBreakSpace, 1}},
    {"pt_BR", {".", 1}},
    {"ru", {kNarrowNoBreakSpace, 1}},
    {"ja", {",", 1}},
}};

struct ShownNumbers {
  std::string language;
  std::unordered_map<std::int64_t, std::string> texts;  // node-based: references survive insertions
};

}  // namespace

NumberStyle NumberFormat::StyleOf(std::string_view code) {
  for (const Styled& s : kStyles) {
    if (s.code == code) return s.style;
  }
  return kStyles[0].style;
}

std::string NumberFormat::Format(std::int64_t value, std::string_view code) {
  const NumberStyle style = StyleOf(code);
  // digits10 is 18, but the largest values have 19 digits; with a sign that makes 20 characters,
  // so 21 are enough and to_chars cannot run out of room.
  char digits[std::numeric_limits<std::int64_t>::digits10 + 3];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  std::string_view text(digits, static_cast<std::size_t>(end - digits));
  std::string out;
  if (!text.empty() && text.front() == '-') {
    out += '-';
    text.remove_prefix(1);
  }
  const auto count = static_cast<int>(text.size());
  // With a minimum of 2 (Spanish), 1234 has 4 digits, fewer than 5, and stays whole, while 12345
  // is grouped.
  if (count < 4 || count < 3 + style.minimumGroupingDigits) return out += text;
  for (int i = 0; i < count; ++i) {
    // A separator goes in wherever a multiple of three digits remains: for 12345 that is at i = 2,
    // giving 12,345.
    if (i > 0 && (count - i) % 3 == 0) out += style.separator;
    out += text[static_cast<std::size_t>(i)];
  }
  return out;
}

// The reference stays good until a call after a language change clears the map, so callers should
// not hold it across a switch.
const std::string& NumberFormat::Shown(std::int64_t value) {
  ShownNumbers& shown = World::Current().Get<ShownNumbers>();
  const std::string language = Translations::Language();  // a few letters: no allocation
  if (shown.language != language) {
    shown.texts.clear();
    shown.language = language;
  }
  auto it = shown.texts.find(value);
  if (it != shown.texts.end()) return it->second;
  return shown.texts.emplace(value, Format(value, language)).first->second;
}

std::string NumberFormat::Restyle(const std::string& text, std::string_view from, std::string_view to) {
  std::string_view rest = text;
  std::string_view sign;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    sign = rest.substr(0, 1);
    rest.remove_prefix(1);
  }
  if (rest.empty() || rest.front() < '0' || rest.front() > '9' || rest.size() > 40) return text;
  // The digits alone, then the number as `from` writes it must be the text.
  std::string digits;
  // Dropping whatever is not a digit also removes the three UTF-8 bytes of U+202F.
  for (char c : rest) {
    if (c >= '0' && c <= '9') digits += c;
  }
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc{} || end != digits.data() + digits.size()) return text;
  // Formatting the value back refuses misplaced separators and leading zeros, such as "1,2,50" or
  // "007". "+1,250" from "en" to "de" passes and becomes "+1.250".
  if (Format(value, from) != rest) return text;
  return std::string(sign) + Format(value, to);
}

}  // namespace engine
