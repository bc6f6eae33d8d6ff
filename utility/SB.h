#pragma once
// One shared, reusable string builder for the whole process, so code that
// assembles texts can reuse one buffer instead of allocating a new one.
// Main thread only; whoever uses it empties it first (AppendNew) or after
// (ToStringClear).

#include <string>
#include <string_view>

namespace Utility {

class SB {
 public:
  SB() = delete;

  // The shared builder, created on first use and kept for the process.
  static std::string& StringBuilder();

  // Empty the builder, then append the value.
  static void AppendNew(std::string_view text);
  static void AppendNew(float value);

  static void Append(std::string_view text);
  // Floats are written in their shortest round-trip form ("1.5", "0.1", "-3").
  static void Append(float value);
  static void Append(double value) { Append(static_cast<float>(value)); }
  static void Append(char c);

  // The builder's text; the builder is left empty (its capacity is kept).
  static std::string ToStringClear();
  static void Clear();
  // The builder's text, kept in the builder.
  static const std::string& GetString();
};

}  // namespace Utility
