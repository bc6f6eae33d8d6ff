#pragma once
// Writes a tree of class records as one binary record stream: header, one
// library, the root class record with its nested records inline, message end.

#include <cstdint>
#include <string_view>
#include <vector>

#include "profile/NrbfRecord.h"

namespace Profile {

class NrbfWriter {
 public:
  // The complete stream for `root`, whose classes all live in the library
  // `libraryName`. Ids follow the format's usual numbering: root 1, library 2,
  // each nested record the negated next id (-3, -4, ...). Members holding an
  // NrbfForeign value cannot be written and are left out.
  static std::vector<std::uint8_t> Write(const NrbfRecord& root, std::string_view libraryName);
  // The same stream into `bytes`, which is emptied first and keeps its
  // storage, so that writing again allocates nothing once it has grown.
  static void Write(const NrbfRecord& root, std::string_view libraryName, std::vector<std::uint8_t>& bytes);
};

}  // namespace Profile
