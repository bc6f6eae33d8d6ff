#pragma once
// Where an object sits in the update sets that hold it, kept in the object
// itself, so that a set finds it, adds it and drops it without hashing. A
// pass holds an object in its registry and in at most one of its buffers;
// the third link is spare. A set that finds no free link falls back on its
// own index.
//
// Written only by UpdateSet. A copy is in no set: a cloned component is
// registered afresh, never through the links of its original.

#include <cstdint>

namespace UpdateSys {

struct UpdateSetLinks {
  static constexpr int kLinks = 3;

  UpdateSetLinks() = default;
  UpdateSetLinks(const UpdateSetLinks&) {}
  UpdateSetLinks& operator=(const UpdateSetLinks&) { return *this; }

  const void* set[kLinks] = {};       // the set of each link; null for a free one
  std::uint32_t slot[kLinks] = {};    // the object's index in that set's array
};

}  // namespace UpdateSys
