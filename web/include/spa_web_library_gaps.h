#pragma once
// What Emscripten 3.1.6's C++ library (an older libc++) lacks of C++20 and
// the game uses, filled in from the compiler's own builtins. Force-included
// in the browser build only; the desktop's library has all of it.
#include <bit>
#include <type_traits>

#if !defined(__cpp_lib_bit_cast)
namespace std {
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

// Floating-point <charconv>: the library has only the integer forms. These
// keep from_chars' contract where the game relies on it: no leading space or
// '+', the C locale, result_out_of_range on overflow and underflow (the
// value left alone), invalid_argument when no number starts the text.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace std {
namespace spa_web_detail {
template <class T>
from_chars_result FromCharsReal(const char* first, const char* last, T& value) {
  if (first == last || *first == ' ' || *first == '\t' || *first == '\n' || *first == '\r' || *first == '\f' ||
      *first == '\v' || *first == '+') {
    return {first, errc::invalid_argument};
  }
  string text(first, last);
  // from_chars reads no hexadecimal without being asked: "0x1" is "0".
  const size_t digits = text[0] == '-' ? 1 : 0;
  if (text.size() > digits + 1 && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X')) {
    text.resize(digits + 1);
  }
  char* end = nullptr;
  errno = 0;
  const long double read = strtold(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  const T narrowed = static_cast<T>(read);
  if (errno == ERANGE || (read != 0 && narrowed == 0) || (__builtin_isfinite(read) && !__builtin_isfinite(narrowed))) {
    return {stop, errc::result_out_of_range};
  }
  value = narrowed;
  return {stop, errc()};
}

// The shortest %g text that reads back to the same value.
template <class T>
to_chars_result ToCharsReal(char* first, char* last, T value, int maxDigits) {
  char buffer[64];
  int length = 0;
  for (int precision = 1; precision <= maxDigits; ++precision) {
    length = snprintf(buffer, sizeof buffer, "%.*g", precision, static_cast<double>(value));
    if (static_cast<T>(strtold(buffer, nullptr)) == value || value != value) break;
  }
  if (length < 0 || length > last - first) return {last, errc::value_too_large};
  for (int i = 0; i < length; ++i) first[i] = buffer[i];
  return {first + length, errc()};
}
}  // namespace spa_web_detail

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return spa_web_detail::FromCharsReal(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return spa_web_detail::FromCharsReal(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return spa_web_detail::ToCharsReal(first, last, value, 9);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return spa_web_detail::ToCharsReal(first, last, value, 17);
}
}  // namespace std
