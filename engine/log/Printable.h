#pragma once
// Text that came from a file (a tap script's object name, a level's field, a
// path) may hold any bytes. Written raw into a log line, a NUL or a stray
// escape sequence garbles the terminal or hides the rest of the line, and an
// invalid byte breaks every tool that reads the log as UTF-8.

#include <string>
#include <string_view>

namespace engine {

// `text` with every control byte (below 0x20, and 0x7F) and every byte that
// is not part of a well-formed UTF-8 sequence written as "\xNN" (two
// uppercase hex digits); well-formed UTF-8, non-ASCII included, is kept.
std::string Printable(std::string_view text);

}  // namespace engine
