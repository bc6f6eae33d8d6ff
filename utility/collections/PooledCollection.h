#pragma once
// What the pooled collections share: the node arena that keeps a freed
// collection's memory for its next use, and the "in pool" guard that turns a
// second return into a logged no-op.

#include <atomic>
#include <memory_resource>
#include <string_view>

namespace Utility::Collections::detail {

// Listed as the first base of a pooled collection, so that the arena is made
// before the container that allocates from it and goes after it. Memory of
// cleared entries stays in the arena: filling a reused collection to the
// size it had before allocates nothing.
struct NodeArena {
  std::pmr::unsynchronized_pool_resource arena;
};

// Marks a collection as back in its pool. False, after a warning naming
// `kind`, when it already was: the caller must then leave it alone, or one
// collection would sit in two slots and be handed to two takers.
bool MarkReturned(std::atomic<bool>& inPool, std::string_view kind);

}  // namespace Utility::Collections::detail
