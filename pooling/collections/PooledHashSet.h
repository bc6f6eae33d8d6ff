#pragma once
// A hash set taken from a shared pool and given back when done, for code
// that needs a temporary set without making one each time:
//
//   auto seen = Utility::Collections::PooledHashSet<int>::GetScoped();
//   seen->insert(7);
//   // given back, emptied, when `seen` goes
//
// Promises:
// - GetInstance always returns an empty set; its owner gives it back with
//   Free (or Dispose), after which it must not be used.
// - Giving a set back twice is a logged no-op.
// - The shared pool (PoolInstance) belongs to the current world and keeps up
//   to BasePoolSize idle sets; a set freed into a full pool is deleted. Sets
//   must be given back before their world goes.
// - Once warm, taking, filling to a size used before and giving back
//   allocate nothing: a set keeps its buckets and nodes for its next use.

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_set>

#include "pooling/collections/PooledCollection.h"

namespace Utility::Collections {

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class PooledHashSet : private detail::NodeArena,
                      public std::pmr::unordered_set<T, Hash, KeyEqual>,
                      public PooledCollection<PooledHashSet<T, Hash, KeyEqual>> {
  using Set = std::pmr::unordered_set<T, Hash, KeyEqual>;
  using Base = PooledCollection<PooledHashSet>;

 public:
  using typename Base::Pool;
  static constexpr std::string_view kKind = "PooledHashSet";

  PooledHashSet(const PooledHashSet&) = delete;
  PooledHashSet& operator=(const PooledHashSet&) = delete;
  ~PooledHashSet() = default;

  // A pool of BasePoolSize whose sets use `hash` and `equal`.
  static std::unique_ptr<Pool> CreatePool(const Hash& hash = Hash(), const KeyEqual& equal = KeyEqual()) {
    return Base::MakePool(hash, equal);
  }

 private:
  friend Base;
  PooledHashSet(Pool& pool, const Hash& hash, const KeyEqual& equal)
      : detail::NodeArena(), Set(0, hash, equal, &this->arena), Base(pool) {}
};

}  // namespace Utility::Collections
