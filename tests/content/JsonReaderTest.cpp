/*
 * Checks the level reader from two sides: hand-written texts pin down exact positions, pointers
 * and messages, and damaged copies of a shipped level are compared with nlohmann's parser. Parse
 * fills a document on success and an error on failure, and both locate things by line, column and
 * JSON pointer. The last test covers turning such pointers into field paths that people can read.
 */
#include "content/level/JsonReader.h"

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "content/level/LevelFiles.h"

namespace {

using Content::JsonDocument;
using Content::JsonError;
using Content::JsonReader;

// Binary mode keeps the bytes as they are on disk, so offsets and line ends are not translated.
std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(JsonReader, RecordsTheLineAndColumnOfEveryValueByPointer) {
  // "é" is two bytes but one column; keys with '/' and '~' are escaped.
  const std::string text = "{\n  \"a/b\": [1, {\"x~\": \"é\", \"y\": null}],\n\t\"c\": \"é\" }";
  JsonDocument doc;
  JsonError error;
  ASSERT_TRUE(JsonReader::Parse(text, doc, error)) << error.message;
  struct Case {
    const char* pointer;
    int line, column;
  };
  for (const Case& c : {Case{"", 1, 1}, Case{"/a~1b", 2, 10}, Case{"/a~1b/0", 2, 11}, Case{"/a~1b/1", 2, 14},
                        Case{"/a~1b/1/x~0", 2, 21}, Case{"/a~1b/1/y", 2, 31}, Case{"/c", 3, 7}}) {
    const auto at = doc.PositionOf(c.pointer);
    EXPECT_EQ(at.line, c.line) << c.pointer;
    EXPECT_EQ(at.column, c.column) << c.pointer;
  }
  EXPECT_EQ(doc.value, nlohmann::json::parse(text));
  EXPECT_EQ(doc.PositionOf("/nothing").line, 0);
}

TEST(JsonReader, ReportsBadJsonAtTheExactLineAndColumnWithWhatIsWrong) {
  struct Case {
    std::string text;
    int line, column;
    std::string pointer, message;
  };
  // The position is the offending character where there is one: in {"a": 01} it is the 1 at column
  // 8. A number out of range or a string left open at the end of input is reported where it
  // starts, column 7. The pointer names the value being read, and stays at the enclosing object
  // while a member name is expected or found to be a duplicate.
  const Case cases[] = {
      {"", 1, 1, "", "unexpected end of input, expected a value"},
      {"{\"name\": \"x\",}", 1, 14, "", "unexpected '}', expected a member name in double quotes"},
      {"{\n  \"a\": 1\n  \"b\": 2\n}", 3, 3, "", "unexpected '\"', expected ',' or '}' after member \"a\""},
      {"{\n  \"name\": \"abc\n}", 2, 15, "/name", "line break inside a string (missing '\"'?)"},
      {"{\"a\": [1, 2}", 1, 12, "/a", "unexpected '}', expected ',' or ']' after an array element"},
      {"{\"a\": tru}", 1, 7, "/a", "unknown word, expected a value (true, false, null, a number, a string, [ or {)"},
      {"{\"name\": \"h\xc3\xa9llo\", x}", 1, 19, "", "unexpected 'x', expected a member name in double quotes"},
      {"{\"a\": 1, \"a\": 2}", 1, 10, "", "duplicate member \"a\""},
      {"{\"a\": 01}", 1, 8, "/a", "a number cannot have a leading zero"},
      {"{\"a\": -}", 1, 8, "/a", "unexpected '}', expected a digit"},
      {"{\"a\": 1.}", 1, 9, "/a", "unexpected '}', expected a digit after '.'"},
      {"{\"a\": 1e999}", 1, 7, "/a", "number 1e999 is out of range"},
      {"{} x", 1, 4, "", "unexpected 'x' after the end of the document"},
      {"{\"a\": \"\\q\"}", 1, 8, "/a", "unknown escape \\ followed by 'q'"},
      {"{\"a\": \"\\ud800\"}", 1, 8, "/a", "high surrogate without its low half"},
      {"{\"a\": \"\xff\"}", 1, 8, "/a", "invalid UTF-8 (byte 0xff)"},
      {"{\"a\": \"\xc3\"}", 1, 8, "/a", "invalid UTF-8 sequence"},
      {"{\"a\": \"tab\there\"}", 1, 11, "/a", "control character byte 0x09 inside a string"},
      {"{\"a\": \"open", 1, 7, "/a", "string is not closed (missing '\"')"},
      {"{\"a\" 1}", 1, 6, "", "unexpected '1', expected ':' after member name \"a\""},
      {std::string(200, '['), 1, JsonReader::kMaxDepth + 1, "/0/0", ""},  // pointer checked by prefix below
  };
  for (const Case& c : cases) {
    JsonDocument doc;
    JsonError error;
    EXPECT_FALSE(JsonReader::Parse(c.text, doc, error)) << c.text;
    EXPECT_EQ(error.position.line, c.line) << c.text;
    EXPECT_EQ(error.position.column, c.column) << c.text;
    // An empty message marks the nesting case. Its full pointer grows with kMaxDepth, so just the
    // start is compared; the column shows that kMaxDepth brackets are accepted and the next one is
    // refused.
    if (c.message.empty()) {
      EXPECT_EQ(error.pointer.rfind(c.pointer, 0), 0u) << c.text;
      EXPECT_NE(error.message.find("nesting deeper than"), std::string::npos) << error.message;
    } else {
      EXPECT_EQ(error.pointer, c.pointer) << c.text;
      EXPECT_EQ(error.message, c.message) << c.text;
    }
  }
}

TEST(JsonReader, ReadsEscapesSurrogatePairsAndBigNumbersLikeAStandardParser) {
  // The text begins with a UTF-8 byte order mark, which must be skipped. The escapes d83d and de00
  // form one surrogate pair and have to become a single four-byte character.
  const std::string text =
      "\xef\xbb\xbf[\"\\u00e9\\ud83d\\ude00\\n\\/\", -0, 9223372036854775807, 9223372036854775808, 1.5e3, true]";
  JsonDocument doc;
  JsonError error;
  ASSERT_TRUE(JsonReader::Parse(text, doc, error)) << error.message;
  EXPECT_EQ(doc.value[0].get<std::string>(), "\xc3\xa9\xf0\x9f\x98\x80\n/");
  EXPECT_EQ(doc.value[2].get<int64_t>(), INT64_MAX);
  EXPECT_TRUE(doc.value[3].is_number_float());  // too big for 64 bits signed
  // nlohmann keeps 9223372036854775808 as an unsigned integer while this reader makes it a float;
  // the documents still compare equal because numbers of different kinds are compared by value.
  EXPECT_EQ(doc.value, nlohmann::json::parse(text));
}

// The reader must agree with nlohmann's own parser on every text, except that
// it refuses what a level author never means (a member twice, a number that
// does not fit a double). Damaged copies of the shipped levels are the input:
// every truncation and many random byte flips.
TEST(JsonReader, AgreesWithNlohmannOnEveryTruncationAndRandomByteFlipOfALevel) {
  const auto files = Content::ListLevelFiles(std::string(SPA_CONTENT_DIR) + "/levels");
  ASSERT_FALSE(files.empty());
  const std::string good = ReadText(files.front());
  std::vector<std::string> texts;
  for (std::size_t n = 0; n < good.size(); ++n) texts.push_back(good.substr(0, n));
  // The fixed seed makes each run produce the same texts, so a failure can be repeated.
  std::mt19937 random(20240611);
  const std::string specials = "{}[]\",:\\0-.eE \n\x7f\x80\xc3\xff";
  for (int i = 0; i < 3000; ++i) {
    std::string text = good;
    const int flips = 1 + static_cast<int>(random() % 3);
    for (int f = 0; f < flips; ++f) {
      const std::size_t at = random() % text.size();
      // Half the changes on average draw from the JSON punctuation and awkward UTF-8 bytes in
      // specials, which reach the parser's branches more often than purely random bytes. A change
      // may write the byte already there, so a text can stay valid.
      text[at] = (random() % 2) ? static_cast<char>(random() % 256) : specials[random() % specials.size()];
    }
    texts.push_back(std::move(text));
  }
  int rejected = 0;
  for (const std::string& text : texts) {
    JsonDocument doc;
    JsonError error;
    const bool ours = JsonReader::Parse(text, doc, error);
    // With false as the third argument nlohmann returns a discarded value for bad input instead of
    // throwing.
    const nlohmann::json theirs = nlohmann::json::parse(text, nullptr, false);
    if (ours) {
      ASSERT_FALSE(theirs.is_discarded()) << text;
      ASSERT_EQ(doc.value, theirs) << text;
      continue;
    }
    ++rejected;
    ASSERT_GE(error.position.line, 1) << text;
    ASSERT_GE(error.position.column, 1) << text;
    ASSERT_FALSE(error.message.empty()) << text;
    // The two deliberate differences are recognised by their message text, so rewording those
    // messages in the reader makes this check fail.
    const bool ourStricterRule = error.message.find("duplicate member") != std::string::npos ||
                                 error.message.find("out of range") != std::string::npos;
    ASSERT_TRUE(theirs.is_discarded() || ourStricterRule) << error.message << "\n" << text;
  }
  // Every truncation before the closing brace is broken, so most inputs must fail.
  EXPECT_GT(rejected, static_cast<int>(good.size()) - 3);
}

// Array indexes become brackets and member names are joined by dots. In the last case
// MemberPointer must escape the slash in b/c~d, or the name would be split in two and read as
// a.b.c~d.
TEST(JsonReader, ReadablePathTurnsPointersIntoDottedFieldPaths) {
  EXPECT_EQ(JsonReader::ReadablePath(""), "");
  EXPECT_EQ(JsonReader::ReadablePath("/name"), "name");
  EXPECT_EQ(JsonReader::ReadablePath("/tables/2/preference"), "tables[2].preference");
  EXPECT_EQ(JsonReader::ReadablePath("/unlockButtons/tables/looks/0"), "unlockButtons.tables.looks[0]");
  EXPECT_EQ(JsonReader::ReadablePath(JsonReader::MemberPointer("/a", "b/c~d")), "a.b/c~d");
}

}  // namespace
