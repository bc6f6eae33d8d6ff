/*
 * Builds a JsonDocument from nlohmann's SAX events, noting the line and column where a value
 * starts, or fills in one JsonError. The events for good tokens carry no offsets, so a handler
 * finds its token again in text_ from end_, stores the value in the innermost container of open_,
 * and then moves end_ past the token. The next event depends on that move: a wrong end_ shifts the
 * positions that follow. On a syntax error the Explain functions scan the bytes after end_ to word
 * it. Finish() gives the verdict once the parser has returned.
 */
#include "content/level/JsonSaxHandler.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

namespace Content {

namespace {

// Marks "no fault" in Fault::at. Offset 0 cannot serve for that, because the very first byte can
// be the bad one.
constexpr std::size_t kNowhere = std::string_view::npos;

// Describes a byte for a message: a printable character in quotes, anything
// else by its code.
std::string DescribeByte(unsigned char c) {
  // The range stops before 0x7f, so DEL and the bytes of multi-byte characters are shown in hex: a
  // line feed becomes "byte 0x0a". A lone byte of a UTF-8 sequence in quotes would make the
  // message itself malformed.
  if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
  static const char* kHex = "0123456789abcdef";
  return std::string("byte 0x") + kHex[c >> 4] + kHex[c & 15];
}

bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::size_t SkipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && IsSpace(static_cast<unsigned char>(text[at]))) ++at;
  return at;
}

// "unexpected 'x', expected <what>" for the byte at `at`, or for the end.
std::string Unexpected(std::string_view text, std::size_t at, const std::string& expected) {
  if (at >= text.size()) return "unexpected end of input, expected " + expected;
  return "unexpected " + DescribeByte(static_cast<unsigned char>(text[at])) + ", expected " + expected;
}

// What is wrong, and at which byte; `at` is kNowhere when nothing is.
struct Fault {
  std::size_t at = kNowhere;
  std::string message;
};

// The number at `start`: where it ends, or the first byte that breaks it.
struct NumberScan {
  std::size_t end;
  Fault fault;
};

// Follows the JSON number grammar: optional minus, integer part, optional fraction, optional
// exponent. For "-1.5e+3" the scan ends at 7; for "1.x" the fault is at 2. What follows the number
// is not judged, so "12abc" scans well and ends at 2.
NumberScan ScanNumber(std::string_view text, std::size_t start) {
  std::size_t i = start;
  const auto digitAt = [&](std::size_t k) { return k < text.size() && IsDigit(static_cast<unsigned char>(text[k])); };
  const auto isAt = [&](std::size_t k, char a, char b) { return k < text.size() && (text[k] == a || text[k] == b); };
  if (isAt(i, '-', '-')) ++i;
  if (!digitAt(i)) return {i, {i, Unexpected(text, i, "a digit")}};
  // A zero must be the whole integer part, so "0.5" goes on to the fraction while "01" is refused
  // at its second digit.
  if (text[i] == '0') {
    ++i;
    // nlohmann reads "01" as 0 followed by another value 1.
    if (digitAt(i)) return {i, {i, "a number cannot have a leading zero"}};
  } else {
    while (digitAt(i)) ++i;
  }
  if (isAt(i, '.', '.')) {
    ++i;
    if (!digitAt(i)) return {i, {i, Unexpected(text, i, "a digit after '.'")}};
    while (digitAt(i)) ++i;
  }
  if (isAt(i, 'e', 'E')) {
    ++i;
    if (isAt(i, '+', '-')) ++i;
    if (!digitAt(i)) return {i, {i, Unexpected(text, i, "a digit in the exponent")}};
    while (digitAt(i)) ++i;
  }
  return {i, {}};
}

// The value of a well-formed number: an integer when it has neither fraction
// nor exponent and fits 64 bits signed, otherwise the nearest double (so that
// the range check reading a field can say what is wrong with it). False when
// no finite double is near: 1e999, but also 1e-400, which nlohmann reads as 0.
bool ReadNumber(std::string_view digits, nlohmann::json& out) {
  const char* first = digits.data();
  const char* last = first + digits.size();
  // Text with '.' or an exponent never becomes an integer, so 3.0 stays a double. Without them
  // 9223372036854775807 is kept exactly, while 9223372036854775808 fails the integer read and
  // falls through to the double below.
  if (digits.find_first_of(".eE") == std::string_view::npos) {
    std::int64_t whole = 0;
    const auto result = std::from_chars(first, last, whole);
    if (result.ec == std::errc() && result.ptr == last) {
      out = whole;
      return true;
    }
  }
  double real = 0.0;
  const auto result = std::from_chars(first, last, real);
  // from_chars reports overflow and underflow alike through `ec`. Checking `ptr` as well makes
  // sure that the whole text was used and not just its beginning.
  if (result.ec != std::errc() || result.ptr != last || !std::isfinite(real)) return false;
  out = real;
  return true;
}

// Just past the closing quote of the well-formed string at `start`.
std::size_t StringEnd(std::string_view text, std::size_t start) {
  std::size_t i = start + 1;
  while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
  // A backslash as the last byte would carry `i` beyond the text, hence the clamp to its size.
  return i < text.size() ? i + 1 : text.size();
}

int HexValue(unsigned char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Four hex digits from `at` on, which moves past them.
Fault ReadHex4(std::string_view text, std::size_t& at, std::uint32_t& out) {
  out = 0;
  for (int i = 0; i < 4; ++i, ++at) {
    const int digit = at < text.size() ? HexValue(static_cast<unsigned char>(text[at])) : -1;
    if (digit < 0) return {at, Unexpected(text, at, "four hex digits after \\u")};
    out = out * 16 + static_cast<std::uint32_t>(digit);
  }
  return {};
}

// The escape whose backslash is at `at`, which moves past it.
Fault CheckEscape(std::string_view text, std::size_t& at) {
  // The backslash's offset is kept because faults of the escape as a whole are reported there,
  // while a bad hex digit is reported at its own byte.
  const std::size_t escapeAt = at++;
  if (at >= text.size()) return {at, Unexpected(text, at, "an escape character after '\\'")};
  const unsigned char c = static_cast<unsigned char>(text[at]);
  if (c == '"' || c == '\\' || c == '/' || c == 'b' || c == 'f' || c == 'n' || c == 'r' || c == 't') {
    ++at;
    return {};
  }
  if (c != 'u') return {escapeAt, "unknown escape \\ followed by " + DescribeByte(c)};
  ++at;
  std::uint32_t cp = 0;
  if (Fault f = ReadHex4(text, at, cp); f.at != kNowhere) return f;
  if (cp >= 0xdc00 && cp <= 0xdfff) return {escapeAt, "lone low surrogate in \\u escape"};
  if (cp >= 0xd800 && cp <= 0xdbff) {
    // After four good digits `at` is at most text.size(), so substr cannot throw; at the end it
    // yields an empty view, which counts as a missing low half.
    if (text.substr(at, 2) != "\\u") return {escapeAt, "high surrogate without its low half"};
    at += 2;
    std::uint32_t low = 0;
    if (Fault f = ReadHex4(text, at, low); f.at != kNowhere) return f;
    if (low < 0xdc00 || low > 0xdfff) return {escapeAt, "high surrogate without its low half"};
  }
  return {};
}

// The UTF-8 encoded character at `at`, which moves past it. Malformed,
// overlong and surrogate encodings are refused, as nlohmann refuses them.
Fault CheckUtf8(std::string_view text, std::size_t& at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  std::size_t length;
  std::uint32_t cp;
  // 0xc0 and 0xc1 could only start overlong two-byte forms, and leads from 0xf5 on would exceed
  // 0x10ffff, so they are refused here. That is why the overlong test below deals with lengths 3
  // and 4 only.
  if (lead >= 0xc2 && lead <= 0xdf) { length = 2; cp = lead & 0x1f; }
  else if (lead >= 0xe0 && lead <= 0xef) { length = 3; cp = lead & 0x0f; }
  else if (lead >= 0xf0 && lead <= 0xf4) { length = 4; cp = lead & 0x07; }
  else return {at, "invalid UTF-8 (" + DescribeByte(lead) + ")"};
  if (at + length > text.size()) return {at, "truncated UTF-8 sequence"};
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xc0) != 0x80) return {at, "invalid UTF-8 sequence"};
    // Each continuation byte adds six bits: e2 82 ac gives 0x2, then 0x82, then 0x20ac.
    cp = (cp << 6) | (next & 0x3f);
  }
  const bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff)) return {at, "invalid UTF-8 sequence"};
  at += length;
  return {};
}

// The first fault of the string whose opening quote is at `start`.
Fault CheckString(std::string_view text, std::size_t start) {
  std::size_t at = start + 1;
  for (;;) {
    if (at >= text.size()) return {start, "string is not closed (missing '\"')"};
    const unsigned char c = static_cast<unsigned char>(text[at]);
    Fault fault;
    if (c == '"') {
      return {};
    } else if (c == '\\') {
      fault = CheckEscape(text, at);
    } else if (c < 0x20) {
      return {at, c == '\n' ? "line break inside a string (missing '\"'?)"
                            : "control character " + DescribeByte(c) + " inside a string"};
    } else if (c < 0x80) {
      ++at;
    } else {
      fault = CheckUtf8(text, at);
    }
    // Reached with an unset fault after a good character; the helpers have then already moved `at`
    // on, so the loop makes progress.
    if (fault.at != kNowhere) return fault;
  }
}

const char* const kUnknownWord = "unknown word, expected a value (true, false, null, a number, a string, [ or {)";

}  // namespace

JsonSaxHandler::JsonSaxHandler(std::string_view text, JsonDocument& doc, JsonError& error)
    : text_(text), doc_(doc), error_(error) {
  // nlohmann skips a leading byte order mark; the first value follows it.
  if (text_.substr(0, 3) == "\xef\xbb\xbf") end_ = 3;
}

// The lengths passed here and in boolean() are those of the words null, true and false in the
// text, since the parsed value no longer tells them.
bool JsonSaxHandler::null() { return StoreScalar(nullptr, 4); }

bool JsonSaxHandler::boolean(bool value) { return StoreScalar(value, value ? 4 : 5); }

bool JsonSaxHandler::number_integer(std::int64_t value) { return StoreNumber(value, false); }

bool JsonSaxHandler::number_unsigned(std::uint64_t value) {
  // The reader keeps every integer signed; beyond that range it is a double.
  if (value <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
    return StoreNumber(static_cast<std::int64_t>(value), false);
  }
  // The null is a placeholder: with readDigits set, StoreNumber() replaces it by what ReadNumber()
  // gets from the text.
  return StoreNumber(nullptr, true);
}

bool JsonSaxHandler::number_float(double /*value*/, const std::string& /*digits*/) {
  // Read again with from_chars, which also refuses numbers that underflow.
  return StoreNumber(nullptr, true);
}

bool JsonSaxHandler::string(std::string& value) {
  const std::size_t at = NextTokenAt();
  // NextPointer() is evaluated before Store() runs, which matters because Store() advances the
  // array count that the pointer is made from.
  Store(at, NextPointer(), std::move(value));
  end_ = StringEnd(text_, at);
  return true;
}

bool JsonSaxHandler::binary(nlohmann::json::binary_t& /*value*/) { return true; }  // not in JSON text

bool JsonSaxHandler::start_object(std::size_t /*elements*/) { return Open(true); }

bool JsonSaxHandler::key(std::string& name) {
  const std::size_t at = NextTokenAt();
  Container& object = open_.back();
  // Members are stored as they arrive, so an earlier one of the same name is already in the
  // object. Without this check the second value would silently replace the first.
  if (object.value->contains(name)) return Refuse(at, object.pointer, "duplicate member \"" + name + "\"");
  // The pointer is built before `name` is moved away. Together with `key` it tells Store() and
  // NextPointer() where the coming value belongs.
  object.childPointer = JsonReader::MemberPointer(object.pointer, name);
  object.key = std::move(name);
  object.phase = Phase::kAfterKey;
  end_ = StringEnd(text_, at);
  return true;
}

bool JsonSaxHandler::end_object() { return Close(); }

bool JsonSaxHandler::start_array(std::size_t /*elements*/) { return Open(false); }

bool JsonSaxHandler::end_array() { return Close(); }

bool JsonSaxHandler::parse_error(std::size_t /*byte*/, const std::string& /*token*/,
                                 const nlohmann::json::exception& ex) {
  // The parser's byte and token are ignored; the place is worked out from end_ and open_, so that
  // syntax errors and refusals count positions in the same way.
  return Explain(ex.what());
}

bool JsonSaxHandler::Finish(bool parsed) {
  if (!parsed) {
    // A failed parse normally has its reason already, from a callback that refused or from
    // parse_error(). This one covers a parse that ended without either.
    if (!failed_) Refuse(end_, "", "cannot read the document");
    return false;
  }
  const std::size_t at = SkipSpace(text_, end_);
  if (at < text_.size()) {
    return Refuse(at, "", "unexpected " + DescribeByte(static_cast<unsigned char>(text_[at])) +
                              " after the end of the document");
  }
  return true;
}

void JsonSaxHandler::Abandon(const std::exception& ex) {
  // If a reason was recorded before the exception, Refuse() keeps that one.
  Refuse(end_, "", std::string("cannot read the document (") + ex.what() + ")");
}

// Changes nothing, so it may be asked again until end_ moves. In "[1, 2]" end_ is 2 after the 1;
// the comma and the space are skipped and the result is 4.
std::size_t JsonSaxHandler::NextTokenAt() const {
  std::size_t at = SkipSpace(text_, end_);
  if (at < text_.size() && (text_[at] == ',' || text_[at] == ':')) at = SkipSpace(text_, at + 1);
  return at;
}

std::string JsonSaxHandler::NextPointer() const {
  if (open_.empty()) return "";
  const Container& parent = open_.back();
  // An array element is named by the count of those before it, so the third element of /a is /a/2.
  // An object's member has its pointer ready from key().
  return parent.object ? parent.childPointer : JsonReader::ElementPointer(parent.pointer, parent.count);
}

nlohmann::json* JsonSaxHandler::Store(std::size_t at, const std::string& pointer, nlohmann::json value) {
  doc_.positions[pointer] = PositionAt(at);
  if (open_.empty()) {
    rootStarted_ = true;
    doc_.value = std::move(value);
    return &doc_.value;
  }
  // The container pointers in open_ stay valid because only the innermost container gets new
  // values. push_back may move an array's elements, but by then no child of that array is open and
  // pointed to.
  Container& parent = open_.back();
  parent.phase = Phase::kAfterValue;
  // The parent is already in phase kAfterValue when the new value is itself a container. That does
  // no harm, as Explain() looks only at the innermost container until it is closed.
  if (parent.object) return &((*parent.value)[parent.key] = std::move(value));
  ++parent.count;
  parent.value->push_back(std::move(value));
  return &parent.value->back();
}

bool JsonSaxHandler::StoreScalar(nlohmann::json value, std::size_t length) {
  const std::size_t at = NextTokenAt();
  Store(at, NextPointer(), std::move(value));
  end_ = at + length;
  return true;
}

bool JsonSaxHandler::StoreNumber(nlohmann::json value, bool readDigits) {
  const std::size_t at = NextTokenAt();
  const NumberScan scan = ScanNumber(text_, at);
  // nlohmann reports the 0 of "01" as a complete number before it reads on, so the leading zero is
  // caught here rather than in parse_error().
  if (scan.fault.at != kNowhere) return Refuse(scan.fault.at, NextPointer(), scan.fault.message);
  const std::string_view digits = text_.substr(at, scan.end - at);
  if (readDigits && !ReadNumber(digits, value)) {
    return Refuse(at, NextPointer(), "number " + std::string(digits) + " is out of range");
  }
  Store(at, NextPointer(), std::move(value));
  end_ = scan.end;
  return true;
}

bool JsonSaxHandler::Open(bool object) {
  const std::size_t at = NextTokenAt();
  // Taken before Store(), which counts the new container: for the first element of the root array
  // this is /0, but afterwards NextPointer() would say /1.
  std::string pointer = NextPointer();
  // Checked before anything is stored, so at most kMaxDepth containers are ever open at once.
  if (open_.size() >= static_cast<std::size_t>(JsonReader::kMaxDepth)) {
    return Refuse(at, pointer, "nesting deeper than " + std::to_string(JsonReader::kMaxDepth) + " levels");
  }
  nlohmann::json* value = Store(at, pointer, object ? nlohmann::json::object() : nlohmann::json::array());
  open_.push_back({value, std::move(pointer), object, Phase::kOpened, {}, {}, 0});
  end_ = at + 1;
  return true;
}

bool JsonSaxHandler::Close() {
  // The next token is the closing bracket itself, one byte long. The parent needs no update, since
  // it counted this container when it was opened.
  end_ = NextTokenAt() + 1;
  open_.pop_back();
  return true;
}

TextPosition JsonSaxHandler::PositionAt(std::size_t offset) {
  if (offset < cursorOffset_) {
    cursorOffset_ = 0;
    cursor_ = {1, 1};
  }
  // A fault at the end of input gets the place just after the last character.
  offset = std::min(offset, text_.size());
  for (; cursorOffset_ < offset; ++cursorOffset_) {
    const unsigned char c = static_cast<unsigned char>(text_[cursorOffset_]);
    if (c == '\n') {
      ++cursor_.line;
      cursor_.column = 1;
    } else if ((c & 0xc0) != 0x80) {  // continuation bytes share their character's column
      ++cursor_.column;
    }
  }
  return cursor_;
}

// Always returns false, so a callback can return its result directly and thereby stop the parser.
bool JsonSaxHandler::Refuse(std::size_t offset, const std::string& pointer, const std::string& message) {
  if (failed_) return false;  // the first reason stands
  failed_ = true;
  error_.position = PositionAt(offset);
  error_.pointer = pointer;
  error_.message = message;
  return false;
}

// end_ still lies behind the last good token, so the failing one is next. In "[1 2]" the array is
// in phase kAfterValue and no comma follows, which gives "unexpected '2', expected ',' or ']'
// after an array element". Like Refuse(), it returns false on every path.
bool JsonSaxHandler::Explain(const std::string& fallback) {
  const std::size_t at = SkipSpace(text_, end_);
  const bool more = at < text_.size();
  if (open_.empty()) {
    // Before the root value has started, the root itself is what could not be read; after it has
    // been closed, only surplus text can be at fault.
    if (!rootStarted_) return ExplainValue(at, "", fallback);
    if (!more) return Refuse(at, "", fallback);
    return Refuse(at, "", "unexpected " + DescribeByte(static_cast<unsigned char>(text_[at])) +
                              " after the end of the document");
  }
  const Container& open = open_.back();
  const bool comma = more && text_[at] == ',';
  if (!open.object) {
    if (open.phase == Phase::kOpened) return ExplainValue(at, JsonReader::ElementPointer(open.pointer, 0), fallback);
    if (comma) {
      // The comma was fine, so the fault lies in the element after it: "[1,]" is reported as an
      // unexpected ']' at /1.
      return ExplainValue(SkipSpace(text_, at + 1), JsonReader::ElementPointer(open.pointer, open.count), fallback);
    }
    return Refuse(at, open.pointer, Unexpected(text_, at, "',' or ']' after an array element"));
  }
  switch (open.phase) {
    case Phase::kOpened:
      return ExplainMemberName(at, open.pointer, fallback);
    case Phase::kAfterKey:
      if (more && text_[at] == ':') return ExplainValue(SkipSpace(text_, at + 1), open.childPointer, fallback);
      return Refuse(at, open.pointer, Unexpected(text_, at, "':' after member name \"" + open.key + "\""));
    case Phase::kAfterValue:
      break;
  }
  // A trailing comma ends up here: in {"a":1,} the '}' stands where a member name is expected. The
  // object's pointer is used, since the member has no name yet.
  if (comma) return ExplainMemberName(SkipSpace(text_, at + 1), open.pointer, fallback);
  return Refuse(at, open.pointer, Unexpected(text_, at, "',' or '}' after member \"" + open.key + "\""));
}

bool JsonSaxHandler::ExplainMemberName(std::size_t at, const std::string& objectPointer,
                                       const std::string& fallback) {
  if (at >= text_.size() || text_[at] != '"') {
    return Refuse(at, objectPointer, Unexpected(text_, at, "a member name in double quotes"));
  }
  const Fault fault = CheckString(text_, at);
  // A name that CheckString() accepts leaves nothing of ours to say, so nlohmann's wording is
  // used.
  return fault.at == kNowhere ? Refuse(at, objectPointer, fallback) : Refuse(fault.at, objectPointer, fault.message);
}

bool JsonSaxHandler::ExplainValue(std::size_t at, const std::string& pointer, const std::string& fallback) {
  if (at >= text_.size()) return Refuse(at, pointer, Unexpected(text_, at, "a value"));
  const unsigned char c = static_cast<unsigned char>(text_[at]);
  if (c == '"') {
    const Fault fault = CheckString(text_, at);
    return fault.at == kNowhere ? Refuse(at, pointer, fallback) : Refuse(fault.at, pointer, fault.message);
  }
  // A literal nlohmann could read would not be the failing token.
  if (c == 't' || c == 'f' || c == 'n') return Refuse(at, pointer, kUnknownWord);
  if (c == '-' || IsDigit(c)) {
    const NumberScan scan = ScanNumber(text_, at);
    if (scan.fault.at != kNowhere) return Refuse(scan.fault.at, pointer, scan.fault.message);
    // Well formed, so nlohmann found it too large for a double.
    const std::string_view digits = text_.substr(at, scan.end - at);
    nlohmann::json value;
    // If the number can be read after all, its size was not the problem and the fallback is given
    // instead.
    if (ReadNumber(digits, value)) return Refuse(at, pointer, fallback);
    return Refuse(at, pointer, "number " + std::string(digits) + " is out of range");
  }
  return Refuse(at, pointer, Unexpected(text_, at, "a value"));
}

}  // namespace Content
