#include "tools/layer-check/IncludeScanner.h"

#include <cctype>

namespace LayerCheck {
namespace {

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// Reads the directive that starts at `i` (just after '#'); on an include
// appends it. Leaves `i` where the normal scan should go on.
void ReadDirective(std::string_view text, std::size_t& i, int line, std::vector<IncludeLine>& out) {
  auto skipBlanks = [&] {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  };
  skipBlanks();
  const std::size_t wordStart = i;
  while (i < text.size() && IsIdentifierChar(text[i])) ++i;
  const std::string_view word = text.substr(wordStart, i - wordStart);
  if (word != "include" && word != "include_next") return;
  skipBlanks();
  if (i >= text.size() || (text[i] != '"' && text[i] != '<')) return;
  const bool quoted = text[i] == '"';
  const char close = quoted ? '"' : '>';
  const std::size_t pathStart = ++i;
  while (i < text.size() && text[i] != close && text[i] != '\n') ++i;
  if (i >= text.size() || text[i] != close) return;
  out.push_back({line, quoted, std::string(text.substr(pathStart, i - pathStart))});
  ++i;
}

}  // namespace

std::vector<IncludeLine> IncludeScanner::Scan(std::string_view text) {
  std::vector<IncludeLine> found;
  int line = 1;
  bool lineStart = true;  // only blanks so far on this line
  std::size_t i = 0;
  auto newline = [&] {
    ++line;
    lineStart = true;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\n') {
      newline();
      ++i;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
      ++i;
    } else if (c == '#' && lineStart) {
      lineStart = false;
      ++i;
      ReadDirective(text, i, line, found);
    } else if (text.substr(i, 2) == "//") {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (text.substr(i, 2) == "/*") {
      // A block comment counts as blanks: a directive may still follow it.
      const std::size_t end = text.find("*/", i + 2);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + 2;
      for (; i < stop; ++i)
        if (text[i] == '\n') ++line;
    } else if (c == '"' && i > 0 && text[i - 1] == 'R') {
      // A raw string: R"delimiter( ... )delimiter".
      lineStart = false;
      const std::size_t open = text.find('(', i);
      const std::string closing =
          open == std::string_view::npos ? std::string("\"") : ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
      const std::size_t end = text.find(closing, i + 1);
      const std::size_t stop = end == std::string_view::npos ? text.size() : end + closing.size();
      for (; i < stop; ++i)
        if (text[i] == '\n') ++line;
    } else if (c == '"' || (c == '\'' && (i == 0 || !IsIdentifierChar(text[i - 1])))) {
      // A string or character literal (a quote after a digit is a digit separator).
      lineStart = false;
      ++i;
      while (i < text.size() && text[i] != c && text[i] != '\n') {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '\n') ++line;  // continued
        i += text[i] == '\\' ? 2 : 1;
      }
      if (i < text.size() && text[i] == c) ++i;
    } else {
      lineStart = false;
      ++i;
    }
  }
  return found;
}

}  // namespace LayerCheck
