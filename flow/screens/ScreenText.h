#pragma once
// The small text helpers every screen shares: the level number as the player
// reads it, and authored "{0}" patterns filled with it or with a count.

#include <cstdint>
#include <string>
#include <string_view>

namespace UI::Screens {

// `pattern` with every "{0}" replaced by the cached text of `levelIndex` + 1
// (the counter is zero-based; players count from 1).
std::string FormatLevel(const std::string& pattern, std::int32_t levelIndex);

// The catalogue's form of a counted text for `count` (ngettext: "+{0} coin"
// for one, "+{0} coins" for more in English; three forms in Russian, one in
// Japanese), its "{0}" filled with `count` grouped for the language. A
// negative count takes the form of its size.
std::string FormatCount(std::string_view singular, std::string_view plural, std::int64_t count);

}  // namespace UI::Screens
