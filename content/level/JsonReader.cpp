#include "content/level/JsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace Content {

namespace {

// Describes the byte at the reader's position for a message: a printable
// character in quotes, anything else by its code.
std::string DescribeByte(unsigned char c) {
  if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  static const char* kHex = "0123456789abcdef";
  return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 15];
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

void AppendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xc0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xe0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (cp & 0x3f));
  }
}

// Recursive descent over the text. Every failure records the first error and
// unwinds with false; nothing here throws (nlohmann's value building only
// allocates).
class Parser {
 public:
  Parser(std::string_view text, JsonDocument& doc, JsonError& error)
      : text_(text), doc_(doc), error_(error) {}

  bool ParseDocument() {
    if (text_.substr(0, 3) == "\xef\xbb\xbf") Advance(3);
    SkipSpace();
    if (!ParseValue(doc_.value, "", 0)) return false;
    SkipSpace();
    if (!AtEnd()) return Fail("", "unexpected " + DescribeByte(Peek()) + " after the end of the document");
    return true;
  }

 private:
  bool AtEnd() const { return pos_ >= text_.size(); }
  unsigned char Peek() const { return static_cast<unsigned char>(text_[pos_]); }

  // Moves over `count` bytes, keeping line and column; continuation bytes of
  // a UTF-8 sequence do not start a new column.
  void Advance(std::size_t count = 1) {
    for (std::size_t i = 0; i < count && !AtEnd(); ++i) {
      const unsigned char c = Peek();
      ++pos_;
      if (c == '\n') {
        ++line_;
        column_ = 1;
      } else if ((c & 0xc0) != 0x80) {
        ++column_;
      }
    }
  }

  TextPosition Here() const { return {line_, column_}; }

  bool Fail(const std::string& pointer, const std::string& message) {
    return FailAt(Here(), pointer, message);
  }
  bool FailAt(TextPosition where, const std::string& pointer, const std::string& message) {
    error_.position = where;
    error_.pointer = pointer;
    error_.message = message;
    return false;
  }
  bool FailUnexpected(const std::string& pointer, const std::string& expected) {
    if (AtEnd()) return Fail(pointer, "unexpected end of input, expected " + expected);
    return Fail(pointer, "unexpected " + DescribeByte(Peek()) + ", expected " + expected);
  }

  void SkipSpace() {
    while (!AtEnd()) {
      const unsigned char c = Peek();
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      Advance();
    }
  }

  bool ParseValue(nlohmann::json& out, const std::string& pointer, int depth) {
    if (AtEnd()) return FailUnexpected(pointer, "a value");
    doc_.positions[pointer] = Here();
    const unsigned char c = Peek();
    switch (c) {
      case '{': return ParseObject(out, pointer, depth);
      case '[': return ParseArray(out, pointer, depth);
      case '"': {
        std::string s;
        if (!ParseString(s, pointer)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return ParseLiteral("true", nlohmann::json(true), out, pointer);
      case 'f': return ParseLiteral("false", nlohmann::json(false), out, pointer);
      case 'n': return ParseLiteral("null", nlohmann::json(nullptr), out, pointer);
      default:
        if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out, pointer);
        return FailUnexpected(pointer, "a value");
    }
  }

  bool ParseLiteral(std::string_view word, nlohmann::json value, nlohmann::json& out,
                    const std::string& pointer) {
    if (text_.substr(pos_, word.size()) != word) {
      return Fail(pointer, "unknown word, expected a value (true, false, null, a number, a string, [ or {)");
    }
    Advance(word.size());
    out = std::move(value);
    return true;
  }

  bool Enter(int depth, const std::string& pointer) {
    if (depth >= JsonReader::kMaxDepth) return Fail(pointer, "nesting deeper than " +
                                                              std::to_string(JsonReader::kMaxDepth) + " levels");
    return true;
  }

  bool ParseObject(nlohmann::json& out, const std::string& pointer, int depth) {
    if (!Enter(depth, pointer)) return false;
    out = nlohmann::json::object();
    Advance();  // {
    SkipSpace();
    if (!AtEnd() && Peek() == '}') {
      Advance();
      return true;
    }
    for (;;) {
      if (AtEnd() || Peek() != '"') return FailUnexpected(pointer, "a member name in double quotes");
      const TextPosition keyAt = Here();
      std::string key;
      if (!ParseString(key, pointer)) return false;
      if (out.contains(key)) return FailAt(keyAt, pointer, "duplicate member \"" + key + "\"");
      SkipSpace();
      if (AtEnd() || Peek() != ':') return FailUnexpected(pointer, "':' after member name \"" + key + "\"");
      Advance();
      SkipSpace();
      const std::string child = JsonReader::MemberPointer(pointer, key);
      nlohmann::json value;
      if (!ParseValue(value, child, depth + 1)) return false;
      out[key] = std::move(value);
      SkipSpace();
      if (!AtEnd() && Peek() == ',') {
        Advance();
        SkipSpace();
        continue;
      }
      if (!AtEnd() && Peek() == '}') {
        Advance();
        return true;
      }
      return FailUnexpected(pointer, "',' or '}' after member \"" + key + "\"");
    }
  }

  bool ParseArray(nlohmann::json& out, const std::string& pointer, int depth) {
    if (!Enter(depth, pointer)) return false;
    out = nlohmann::json::array();
    Advance();  // [
    SkipSpace();
    if (!AtEnd() && Peek() == ']') {
      Advance();
      return true;
    }
    for (std::size_t index = 0;; ++index) {
      const std::string child = JsonReader::ElementPointer(pointer, index);
      nlohmann::json value;
      if (!ParseValue(value, child, depth + 1)) return false;
      out.push_back(std::move(value));
      SkipSpace();
      if (!AtEnd() && Peek() == ',') {
        Advance();
        SkipSpace();
        continue;
      }
      if (!AtEnd() && Peek() == ']') {
        Advance();
        return true;
      }
      return FailUnexpected(pointer, "',' or ']' after an array element");
    }
  }

  // Four hex digits after "\u"; false with an error otherwise.
  bool ParseHex4(std::uint32_t& out, const std::string& pointer) {
    out = 0;
    for (int i = 0; i < 4; ++i) {
      if (AtEnd()) return FailUnexpected(pointer, "four hex digits after \\u");
      const unsigned char c = Peek();
      int digit;
      if (c >= '0' && c <= '9') digit = c - '0';
      else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
      else return FailUnexpected(pointer, "four hex digits after \\u");
      out = out * 16 + static_cast<std::uint32_t>(digit);
      Advance();
    }
    return true;
  }

  bool ParseEscape(std::string& out, const std::string& pointer) {
    const TextPosition escapeAt = Here();
    Advance();  // backslash
    if (AtEnd()) return FailUnexpected(pointer, "an escape character after '\\'");
    const unsigned char c = Peek();
    switch (c) {
      case '"': out += '"'; break;
      case '\\': out += '\\'; break;
      case '/': out += '/'; break;
      case 'b': out += '\b'; break;
      case 'f': out += '\f'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 't': out += '\t'; break;
      case 'u': {
        Advance();
        std::uint32_t cp;
        if (!ParseHex4(cp, pointer)) return false;
        if (cp >= 0xdc00 && cp <= 0xdfff) return FailAt(escapeAt, pointer, "lone low surrogate in \\u escape");
        if (cp >= 0xd800 && cp <= 0xdbff) {
          if (text_.substr(pos_, 2) != "\\u") return FailAt(escapeAt, pointer, "high surrogate without its low half");
          Advance(2);
          std::uint32_t low;
          if (!ParseHex4(low, pointer)) return false;
          if (low < 0xdc00 || low > 0xdfff) return FailAt(escapeAt, pointer, "high surrogate without its low half");
          cp = 0x10000 + ((cp - 0xd800) << 10) + (low - 0xdc00);
        }
        AppendUtf8(out, cp);
        return true;
      }
      default:
        return FailAt(escapeAt, pointer, "unknown escape \\ followed by " + DescribeByte(c));
    }
    Advance();
    return true;
  }

  // Copies one UTF-8 encoded character, refusing malformed, overlong and
  // surrogate encodings so that every string can later be printed safely.
  bool CopyUtf8(std::string& out, const std::string& pointer) {
    const unsigned char lead = Peek();
    int length;
    std::uint32_t cp;
    if (lead >= 0xc2 && lead <= 0xdf) { length = 2; cp = lead & 0x1f; }
    else if (lead >= 0xe0 && lead <= 0xef) { length = 3; cp = lead & 0x0f; }
    else if (lead >= 0xf0 && lead <= 0xf4) { length = 4; cp = lead & 0x07; }
    else return Fail(pointer, "invalid UTF-8 (" + DescribeByte(lead) + ")");
    if (pos_ + static_cast<std::size_t>(length) > text_.size()) return Fail(pointer, "truncated UTF-8 sequence");
    for (int i = 1; i < length; ++i) {
      const unsigned char next = static_cast<unsigned char>(text_[pos_ + static_cast<std::size_t>(i)]);
      if ((next & 0xc0) != 0x80) return Fail(pointer, "invalid UTF-8 sequence");
      cp = (cp << 6) | (next & 0x3f);
    }
    const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
    if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return Fail(pointer, "invalid UTF-8 sequence");
    out.append(text_.substr(pos_, static_cast<std::size_t>(length)));
    Advance(static_cast<std::size_t>(length));
    return true;
  }

  bool ParseString(std::string& out, const std::string& pointer) {
    const TextPosition openedAt = Here();
    Advance();  // opening quote
    for (;;) {
      if (AtEnd()) return FailAt(openedAt, pointer, "string is not closed (missing '\"')");
      const unsigned char c = Peek();
      if (c == '"') {
        Advance();
        return true;
      }
      if (c == '\\') {
        if (!ParseEscape(out, pointer)) return false;
      } else if (c < 0x20) {
        return Fail(pointer, c == '\n' ? "line break inside a string (missing '\"'?)"
                                       : "control character " + DescribeByte(c) + " inside a string");
      } else if (c < 0x80) {
        out += static_cast<char>(c);
        Advance();
      } else if (!CopyUtf8(out, pointer)) {
        return false;
      }
    }
  }

  bool ParseNumber(nlohmann::json& out, const std::string& pointer) {
    const std::size_t start = pos_;
    const TextPosition startAt = Here();
    bool integral = true;
    if (Peek() == '-') Advance();
    if (AtEnd() || !IsDigit(Peek())) return FailUnexpected(pointer, "a digit");
    if (Peek() == '0') {
      Advance();
      if (!AtEnd() && IsDigit(Peek())) return Fail(pointer, "a number cannot have a leading zero");
    } else {
      while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && Peek() == '.') {
      integral = false;
      Advance();
      if (AtEnd() || !IsDigit(Peek())) return FailUnexpected(pointer, "a digit after '.'");
      while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    if (!AtEnd() && (Peek() == 'e' || Peek() == 'E')) {
      integral = false;
      Advance();
      if (!AtEnd() && (Peek() == '+' || Peek() == '-')) Advance();
      if (AtEnd() || !IsDigit(Peek())) return FailUnexpected(pointer, "a digit in the exponent");
      while (!AtEnd() && IsDigit(Peek())) Advance();
    }
    const char* first = text_.data() + start;
    const char* last = text_.data() + pos_;
    if (integral) {
      std::int64_t whole = 0;
      const auto result = std::from_chars(first, last, whole);
      if (result.ec == std::errc() && result.ptr == last) {
        out = whole;
        return true;
      }
      // Too large for 64 bits: keep it as a float so the range check that
      // reads it can say what is wrong with the field.
    }
    double real = 0.0;
    const auto result = std::from_chars(first, last, real);
    if (result.ec != std::errc() || result.ptr != last || !std::isfinite(real)) {
      return FailAt(startAt, pointer, "number " + std::string(first, last) + " is out of range");
    }
    out = real;
    return true;
  }

  std::string_view text_;
  JsonDocument& doc_;
  JsonError& error_;
  std::size_t pos_ = 0;
  int line_ = 1;
  int column_ = 1;
};

}  // namespace

TextPosition JsonDocument::PositionOf(const std::string& pointer) const {
  const auto it = positions.find(pointer);
  return it == positions.end() ? TextPosition{} : it->second;
}

bool JsonReader::Parse(std::string_view text, JsonDocument& out, JsonError& error) {
  out.value = nullptr;
  out.positions.clear();
  error = JsonError{};
  Parser parser(text, out, error);
  return parser.ParseDocument();
}

std::string JsonReader::MemberPointer(const std::string& parent, const std::string& key) {
  std::string pointer = parent;
  pointer += '/';
  for (const char c : key) {
    if (c == '~') pointer += "~0";
    else if (c == '/') pointer += "~1";
    else pointer += c;
  }
  return pointer;
}

std::string JsonReader::ElementPointer(const std::string& parent, std::size_t index) {
  return parent + "/" + std::to_string(index);
}

std::string JsonReader::ReadablePath(const std::string& pointer) {
  std::string path;
  std::size_t at = 0;
  while (at < pointer.size()) {
    // Each segment starts after a '/'.
    std::size_t end = pointer.find('/', at + 1);
    if (end == std::string::npos) end = pointer.size();
    std::string segment = pointer.substr(at + 1, end - at - 1);
    std::string unescaped;
    for (std::size_t i = 0; i < segment.size(); ++i) {
      if (segment[i] == '~' && i + 1 < segment.size()) {
        unescaped += segment[i + 1] == '1' ? '/' : '~';
        ++i;
      } else {
        unescaped += segment[i];
      }
    }
    const bool index = !unescaped.empty() &&
                       unescaped.find_first_not_of("0123456789") == std::string::npos;
    if (index) {
      path += "[" + unescaped + "]";
    } else {
      if (!path.empty()) path += '.';
      path += unescaped;
    }
    at = end;
  }
  return path;
}

}  // namespace Content
