#include "flow/screens/ScreenText.h"

#include <limits>

#include "utility/StringCache.h"

namespace UI::Screens {

std::string FormatLevel(const std::string& pattern, std::int32_t levelIndex) {
  // The counter is kept below the int32 maximum, but a widened sum costs nothing.
  const std::string& number = ::Utility::StringCache::CachedString(static_cast<std::int64_t>(levelIndex) + 1);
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

}  // namespace UI::Screens
