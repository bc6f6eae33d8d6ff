#pragma once
// Plain decimal texts of numbers written again and again (the analytics
// reports' fields): each distinct number is formatted once and kept, so
// writing it again is a lookup that allocates nothing. Numbers a player reads
// are grouped for the language instead (engine::NumberFormat).
//
// No size limit and no eviction: entries live until PurgeCache. Main thread
// only.

#include <cstdint>
#include <string>
#include <unordered_map>

namespace Utility {

class StringCache {
 public:
  StringCache() = delete;

  // Every number converted so far and its text.
  static const std::unordered_map<std::int64_t, std::string>& Cache();

  // The text of `value` ("-15", "0", "987"): on a hit the very same string as
  // before; on a miss it is formatted and cached. The reference stays valid
  // until PurgeCache.
  static const std::string& GetString(std::int64_t value);
  // Widened to 64 bits, so equal int32 and int64 values share one entry.
  static const std::string& CachedString(std::int32_t value) { return GetString(value); }
  static const std::string& CachedString(std::int64_t value) { return GetString(value); }

  // Removes every entry; references handed out before become invalid.
  static void PurgeCache();

  // Estimated size in bytes: 4 per key plus 2 per character of every text
  // (texts counted as UTF-16); saturates at the int32 maximum.
  static std::int32_t CalculateMemory();
};

}  // namespace Utility
