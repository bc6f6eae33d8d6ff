#pragma once
// The small text helpers every screen shares: the level number as the player
// reads it, and authored "{0}" patterns filled with it.

#include <cstdint>
#include <string>

namespace UI::Screens {

// `pattern` with every "{0}" replaced by the cached text of `levelIndex` + 1
// (the counter is zero-based; players count from 1).
std::string FormatLevel(const std::string& pattern, std::int32_t levelIndex);

}  // namespace UI::Screens
