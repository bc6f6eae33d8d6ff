#pragma once
// The receiving end of nlohmann's SAX parser for JsonReader. nlohmann checks
// the grammar; this handler builds the value, finds where every value starts,
// refuses what a level must not contain, and words every failure the way the
// reader always has (see JsonReader.h for the contract).

#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/level/JsonReader.h"

namespace Content {

class JsonSaxHandler {
 public:
  // `text` must outlive the handler; `doc` and `error` are filled as it goes.
  JsonSaxHandler(std::string_view text, JsonDocument& doc, JsonError& error);

  // nlohmann's SAX events. The parser calls each right after it has read the
  // token, before it reads the next one; returning false stops it.
  bool null();
  bool boolean(bool value);
  bool number_integer(std::int64_t value);
  bool number_unsigned(std::uint64_t value);
  bool number_float(double value, const std::string& digits);
  bool string(std::string& value);
  bool binary(nlohmann::json::binary_t& value);
  bool start_object(std::size_t elements);
  bool key(std::string& name);
  bool end_object();
  bool start_array(std::size_t elements);
  bool end_array();
  bool parse_error(std::size_t byte, const std::string& token, const nlohmann::json::exception& ex);

  // Called once sax_parse has returned `parsed`. nlohmann stops at a NUL byte
  // as if the text ended there; anything after the document is refused here.
  // True when the document is good; otherwise `error` says why.
  bool Finish(bool parsed);
  // For an exception that escaped sax_parse (only allocation can throw).
  void Abandon(const std::exception& ex);

 private:
  enum class Phase { kOpened, kAfterKey, kAfterValue };

  // An object or array that is still open.
  struct Container {
    nlohmann::json* value;
    std::string pointer;
    bool object;
    Phase phase;
    std::string key;           // objects: the member being read
    std::string childPointer;  // objects: its pointer
    std::size_t count;         // arrays: elements so far
  };

  // The next token's first byte: skips whitespace and at most one ',' or ':'
  // after the end of the last token (nlohmann has checked the grammar).
  std::size_t NextTokenAt() const;
  // The pointer the next value gets from its place.
  std::string NextPointer() const;
  // Records that the value at `pointer` starts at byte `at`, stores it there
  // and returns where it now lives.
  nlohmann::json* Store(std::size_t at, const std::string& pointer, nlohmann::json value);
  bool StoreScalar(nlohmann::json value, std::size_t length);
  // `value` unless `readDigits`: then the number's text is read again.
  bool StoreNumber(nlohmann::json value, bool readDigits);
  bool Open(bool object);
  bool Close();

  // The line and column of byte `offset`; linear over a parse because the
  // offsets asked for only grow (an error may go back: then from the start).
  TextPosition PositionAt(std::size_t offset);
  bool Refuse(std::size_t offset, const std::string& pointer, const std::string& message);

  // Works out, from where the handler stands and the bytes that follow the
  // last good token, what is wrong with the text; nlohmann's own wording
  // (`fallback`) is only the last resort, for bytes that look right to us.
  bool Explain(const std::string& fallback);
  bool ExplainMemberName(std::size_t at, const std::string& objectPointer, const std::string& fallback);
  bool ExplainValue(std::size_t at, const std::string& pointer, const std::string& fallback);

  std::string_view text_;
  JsonDocument& doc_;
  JsonError& error_;
  std::vector<Container> open_;
  bool rootStarted_ = false;
  bool failed_ = false;
  std::size_t end_ = 0;  // where the last token ended
  std::size_t cursorOffset_ = 0;
  TextPosition cursor_{1, 1};
};

}  // namespace Content
