#pragma once
// A strict JSON reader for hand-written content. nlohmann's SAX parser reads
// the text; our handler (JsonSaxHandler) builds the same nlohmann::json value
// and remembers where every value starts, because a level author needs "line
// 12, column 9" to find a mistake and nlohmann's events carry no positions. The
// handler also refuses what nlohmann lets through (a member twice, nesting
// deeper than kMaxDepth, a number no double can hold) and words every failure
// by where it is and what was expected there, not in nlohmann's terms.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace Content {

// 1-based line and column; columns count characters (UTF-8 code points), so
// they match what an editor shows. {0, 0} means "no position known".
struct TextPosition {
  int line = 0;
  int column = 0;
};

// A parsed document: the value and, keyed by JSON pointer ("" for the root,
// "/seats/0/position" for a nested value), where each value begins.
struct JsonDocument {
  nlohmann::json value;
  std::unordered_map<std::string, TextPosition> positions;

  // The position of the value at `pointer`, or {0, 0} when there is none.
  TextPosition PositionOf(const std::string& pointer) const;
};

// Why a text is not JSON: where the reader stopped, the pointer of the value
// it was reading then, and what it expected.
struct JsonError {
  TextPosition position;
  std::string pointer;
  std::string message;
};

class JsonReader {
 public:
  // Deepest nesting accepted; deeper input is refused rather than risking the
  // stack on a damaged or hostile file.
  static constexpr int kMaxDepth = 128;

  // Parses all of `text` (RFC 8259; duplicate keys and invalid UTF-8 are
  // refused, a leading byte order mark is skipped). True and `out` filled on
  // success; false and `error` filled otherwise, `out` then in no defined state.
  // Never throws and never crashes, whatever the bytes.
  static bool Parse(std::string_view text, JsonDocument& out, JsonError& error);

  // The JSON pointer of member `key` of the object at `parent` (escapes ~ and /).
  static std::string MemberPointer(const std::string& parent, const std::string& key);
  // The JSON pointer of element `index` of the array at `parent`.
  static std::string ElementPointer(const std::string& parent, std::size_t index);
  // A pointer in the dotted form authors read: "/tables/2/preference" becomes
  // "tables[2].preference"; the root is "".
  static std::string ReadablePath(const std::string& pointer);
};

}  // namespace Content
