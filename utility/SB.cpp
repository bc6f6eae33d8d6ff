/*
 * Assembles text in one string held by the current world; every method goes through StringBuilder,
 * so all callers append to the same text.
 */
#include "utility/SB.h"

#include <charconv>

#include "engine/world/World.h"

namespace Utility {

namespace {
struct Builder {
  std::string text;
};
}  // namespace

std::string& SB::StringBuilder() { return engine::World::Current().Get<Builder>().text; }

void SB::AppendNew(std::string_view text) {
  // Runs before `text` is read, so `text` must not view the builder's own contents.
  Clear();
  Append(text);
}

void SB::AppendNew(float value) {
  Clear();
  Append(value);
}

void SB::Append(std::string_view text) { StringBuilder().append(text); }

void SB::Append(float value) {
  char digits[64];
  auto result = std::to_chars(digits, digits + sizeof digits, value);
  // to_chars writes no terminator; result.ptr marks the end.
  StringBuilder().append(digits, result.ptr);
}

void SB::Append(char c) { StringBuilder().push_back(c); }

std::string SB::ToStringClear() {
  // Copied rather than moved out, so the builder keeps its buffer.
  std::string text = StringBuilder();
  Clear();
  return text;
}

void SB::Clear() { StringBuilder().clear(); }

const std::string& SB::GetString() { return StringBuilder(); }

}  // namespace Utility
