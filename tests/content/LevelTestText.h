#pragma once
// A small valid level as text, for tests that break one thing in it. Its line
// numbers are part of the expectations, so change it only with them.

#include <string>

#include <gtest/gtest.h>

namespace leveltest {

inline const std::string kGoodLevel = R"({
  "name": "Test Spa",
  "floor": [ { "center": [0, 0], "size": [8, 12] } ],
  "walls": [],
  "spawn": [0, -5],
  "exit": [2, -5],
  "seats": [
    { "position": [-2, -2], "free": true },
    { "position": [0, -2], "price": 50 }
  ],
  "tables": [
    { "position": [-2, 2], "free": true, "preference": "None" },
    { "position": [2, 2], "price": 100, "preference": "Aromaterapy" }
  ],
  "unlockButtons": {
    "seats": { "looks": [ { "preference": "None" } ] },
    "tables": { "looks": [ { "preference": "None" }, { "preference": "Aromaterapy" } ] }
  }
}
)";

// kGoodLevel with the one occurrence of `from` replaced by `to`.
inline std::string GoodLevelWith(const std::string& from, const std::string& to) {
  std::string text = kGoodLevel;
  const std::size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << "the test level has no \"" << from << "\"";
  EXPECT_EQ(text.find(from, at + 1), std::string::npos) << "\"" << from << "\" is not unique";
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

}  // namespace leveltest
