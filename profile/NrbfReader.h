#pragma once
// Reads a binary record stream of class records back into a tree. It accepts
// the generic structure the writer produces (header, libraries, class records
// with member names and types, nested class records inline, message end) plus
// string and null member values; any other record kind, a truncated stream or
// a bad length is a failure with a message. It never reads past the buffer.

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "profile/NrbfRecord.h"

namespace Profile {

class NrbfReader {
 public:
  struct Result {
    std::unique_ptr<NrbfRecord> root;  // set on success
    std::string error;                 // set on failure: what is wrong and at which byte
    bool Ok() const { return root != nullptr; }
  };

  // Parses the whole stream; the caller checks the root's class name.
  static Result Read(std::span<const std::uint8_t> bytes);
};

}  // namespace Profile
