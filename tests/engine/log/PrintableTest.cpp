// What a log line shows of bytes read from a file.
#include "engine/log/Printable.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Printable, ControlAndInvalidBytesAreEscapedAndWellFormedTextIsKept) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"Seat 1", "Seat 1"},
      {std::string("Se\0at", 5), "Se\\x00at"},
      {"a\tb\nc\x1B[2J", "a\\x09b\\x0Ac\\x1B[2J"},
      {"del\x7F", "del\\x7F"},
      {"\xFF" "Table", "\\xFFTable"},
      {"Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xBF", "Caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\xBF"},  // é € a herb
      {"\xC3", "\\xC3"},                          // cut short at the end
      {"\xC3(", "\\xC3("},                        // a lead byte without its continuation
      {"\xC0\xAF", "\\xC0\\xAF"},                 // an over-long '/'
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},        // a surrogate
      {"\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},  // past U+10FFFF
      {"\x80" "x", "\\x80x"},                     // a lone continuation byte
  };
  for (const Case& c : cases) EXPECT_EQ(engine::Printable(c.in), c.out);
}

}  // namespace
