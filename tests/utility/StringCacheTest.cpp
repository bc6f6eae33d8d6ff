// The string cache: texts, sharing, purge and its memory estimate; and the
// shared builder.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "utility/SB.h"
#include "utility/StringCache.h"

using Utility::SB;
using Utility::StringCache;

namespace {
class StringCacheTest : public ::testing::Test {
 protected:
  // The cache is static and outlives each test, so the size and memory checks would otherwise
  // count entries left by earlier ones.
  void SetUp() override { StringCache::PurgeCache(); }
};
}  // namespace

TEST_F(StringCacheTest, FormatsDecimalIntegersWithMinusAndNoSeparators) {
  struct Case {
    // The smallest 64-bit value has no positive counterpart, so formatting by negating first would
    // overflow on it.
    std::int64_t value;
    const char* text;
  } cases[] = {{0, "0"},       {-15, "-15"},          {987, "987"},   {1234567, "1234567"},
               {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
               {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"}};
  for (const Case& c : cases) EXPECT_EQ(StringCache::CachedString(c.value), c.text);
}

TEST_F(StringCacheTest, Int32AndInt64OfEqualValueShareOneEntry) {
  const std::string& narrow = StringCache::CachedString(std::int32_t{42});
  const std::string& wide = StringCache::CachedString(std::int64_t{42});
  // Compares addresses, because equal texts alone would not show that the entry is shared.
  EXPECT_EQ(&narrow, &wide);
  EXPECT_EQ(StringCache::Cache().size(), 1u);
}

TEST_F(StringCacheTest, TextsKeepTheirAddressWhileTheCacheGrowsUntilPurged) {
  const std::string& one = StringCache::CachedString(1);
  // Adding 4998 more entries makes the cache grow well past its first size, and the reference
  // taken above must survive that.
  for (int i = 2; i < 5000; ++i) (void)StringCache::CachedString(i);
  EXPECT_EQ(&StringCache::CachedString(1), &one);
  EXPECT_EQ(one, "1");
  // The purge ends the life of every text handed out, so the old reference is not read again after
  // this.
  StringCache::PurgeCache();
  EXPECT_TRUE(StringCache::Cache().empty());
  EXPECT_EQ(StringCache::CachedString(1), "1");
  EXPECT_EQ(StringCache::Cache().size(), 1u);
}

TEST_F(StringCacheTest, MemoryEstimateCountsFourPerKeyAndTwoPerCharacter) {
  EXPECT_EQ(StringCache::CalculateMemory(), 0);
  (void)StringCache::CachedString(7);
  (void)StringCache::CachedString(100);
  (void)StringCache::CachedString(std::int64_t{100});  // a hit adds nothing
  // Two keys cost 4 each, "7" costs 2 and "100" costs 6, which makes 16.
  EXPECT_EQ(StringCache::CalculateMemory(), 4 + 4 + 2 + 6);
}

TEST(SB, AppendsAndClearsTheSharedBuilder) {
  SB::AppendNew("z");
  SB::Append("a");
  EXPECT_EQ(SB::ToStringClear(), "za");
  EXPECT_EQ(SB::ToStringClear(), "");
  SB::Append("stale");
  // AppendNew empties the builder first, so "stale" does not appear in the text below.
  SB::AppendNew(1.5f);
  SB::Append(' ');
  // The float is written in its short form, "0.1", and not with the digits of its inexact binary
  // value.
  SB::Append(0.1f);
  SB::Append('x');
  EXPECT_EQ(SB::GetString(), "1.5 0.1x");
  EXPECT_EQ(SB::GetString(), "1.5 0.1x");  // kept
  SB::Clear();
  EXPECT_EQ(&SB::StringBuilder(), &SB::StringBuilder());
  EXPECT_EQ(SB::GetString(), "");
}
