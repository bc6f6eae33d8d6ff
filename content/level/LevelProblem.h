#pragma once
// One thing wrong with a level file, said so that an author can find it.

#include <string>

namespace Content {

struct LevelProblem {
  std::string file;     // the file as it was named to the reader
  int line = 0;         // 1-based; 0 when the problem has no place in the text (unreadable file)
  int column = 0;       // 1-based, in characters
  std::string path;     // the field, e.g. "tables[2].preference"; empty for the document as a whole
  std::string message;  // what is wrong
  bool warning = false; // authoring advice: the level still plays

  // "FILE:LINE:COLUMN: field path: what is wrong"; without a place in the
  // text "FILE: what is wrong", without a field "FILE:LINE:COLUMN: what is wrong".
  // A warning says so before its message ("...: warning: what to mend").
  std::string ToString() const;
};

}  // namespace Content
