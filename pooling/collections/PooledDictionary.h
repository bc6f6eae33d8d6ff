#pragma once
// A hash map taken from a shared pool and given back when done, for code
// that needs a temporary map without making one each time:
//
//   auto counts = Utility::Collections::PooledDictionary<int, int>::GetScoped();
//   ++(*counts)[3];
//   // given back, emptied, when `counts` goes
//
// The promises are PooledHashSet's.

#include <functional>
#include <memory>
#include <string_view>
#include <unordered_map>

#include "pooling/collections/PooledCollection.h"

namespace Utility::Collections {

template <class TK, class TV, class Hash = std::hash<TK>, class KeyEqual = std::equal_to<TK>>
class PooledDictionary : private detail::NodeArena,
                         public std::pmr::unordered_map<TK, TV, Hash, KeyEqual>,
                         public PooledCollection<PooledDictionary<TK, TV, Hash, KeyEqual>> {
  using Map = std::pmr::unordered_map<TK, TV, Hash, KeyEqual>;
  using Base = PooledCollection<PooledDictionary>;

 public:
  using typename Base::Pool;
  static constexpr std::string_view kKind = "PooledDictionary";

  PooledDictionary(const PooledDictionary&) = delete;
  PooledDictionary& operator=(const PooledDictionary&) = delete;
  ~PooledDictionary() = default;

  static std::unique_ptr<Pool> CreatePool(const Hash& hash = Hash(), const KeyEqual& equal = KeyEqual()) {
    return Base::MakePool(hash, equal);
  }

 private:
  friend Base;
  PooledDictionary(Pool& pool, const Hash& hash, const KeyEqual& equal)
      : detail::NodeArena(), Map(0, hash, equal, &this->arena), Base(pool) {}
};

}  // namespace Utility::Collections
