/*
 * Formats integers once and keeps the texts in a map held by the current world. GetString fills
 * the map on a miss, PurgeCache empties it, and CalculateMemory walks it for an estimate.
 */
#include "utility/StringCache.h"

#include <charconv>
#include <limits>

#include "engine/world/World.h"

namespace Utility {
namespace {

// Node-based map: a text's address survives later insertions and rehashing,
// which is what makes handing out references safe.
struct Texts {
  std::unordered_map<std::int64_t, std::string> map;
};

std::unordered_map<std::int64_t, std::string>& Map() { return engine::World::Current().Get<Texts>().map; }

}  // namespace

const std::unordered_map<std::int64_t, std::string>& StringCache::Cache() { return Map(); }

const std::string& StringCache::GetString(std::int64_t value) {
  auto& map = Map();
  auto it = map.find(value);
  if (it != map.end()) return it->second;
  // digits10 is 18, so this is 21 characters; the longest text, "-9223372036854775808", needs 20,
  // so the conversion always fits.
  char digits[std::numeric_limits<std::int64_t>::digits10 + 3];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  return map.emplace(value, std::string(digits, result.ptr)).first->second;
}

void StringCache::PurgeCache() { Map().clear(); }

std::int32_t StringCache::CalculateMemory() {
  std::int64_t total = 0;
  // "-15" counts as 4 + 2 * 3 = 10. The sum is 64-bit so that it can pass the int32 maximum before
  // being clamped.
  for (const auto& [key, text] : Map()) total += 4 + 2 * static_cast<std::int64_t>(text.size());
  return total > std::numeric_limits<std::int32_t>::max() ? std::numeric_limits<std::int32_t>::max()
                                                          : static_cast<std::int32_t>(total);
}

}  // namespace Utility
