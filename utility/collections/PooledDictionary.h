#pragma once
// A hash map taken from a shared pool and given back when done, for code
// that needs a temporary map without making one each time:
//
//   auto counts = Utility::Collections::PooledDictionary<int, int>::GetScoped();
//   ++(*counts)[3];
//   // given back, emptied, when `counts` goes
//
// The promises are PooledHashSet's.

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_map>

#include "engine/world/World.h"
#include "utility/ObjectPool.h"
#include "utility/collections/PooledCollection.h"

namespace Utility::Collections {

template <class TK, class TV, class Hash = std::hash<TK>, class KeyEqual = std::equal_to<TK>>
class PooledDictionary : private detail::NodeArena, public std::pmr::unordered_map<TK, TV, Hash, KeyEqual> {
  using Map = std::pmr::unordered_map<TK, TV, Hash, KeyEqual>;

 public:
  using Pool = ObjectPool<PooledDictionary>;
  static constexpr int BasePoolSize = 128;

  struct Disposer {
    void operator()(PooledDictionary* map) const { map->Dispose(); }
  };
  using Scoped = std::unique_ptr<PooledDictionary, Disposer>;

  PooledDictionary(const PooledDictionary&) = delete;
  PooledDictionary& operator=(const PooledDictionary&) = delete;
  ~PooledDictionary() = default;

  static PooledDictionary* GetInstance() {
    PooledDictionary* map = PoolInstance().Allocate();
    map->_inPool.store(false, std::memory_order_relaxed);
    return map;
  }
  static Scoped GetScoped() { return Scoped(GetInstance()); }

  void Free() {
    if (!detail::MarkReturned(_inPool, "PooledDictionary")) return;
    this->clear();
    _pool->Free(this);
  }
  void Dispose() { Free(); }

  static Pool& PoolInstance() {
    struct Shared {
      std::unique_ptr<Pool> pool = CreatePool();
    };
    return *engine::World::Current().Get<Shared>().pool;
  }
  static std::unique_ptr<Pool> CreatePool(const Hash& hash = Hash(), const KeyEqual& equal = KeyEqual()) {
    return std::make_unique<Pool>(
        std::function<PooledDictionary*(Pool&)>(
            [hash, equal](Pool& pool) { return new PooledDictionary(pool, hash, equal); }),
        BasePoolSize);
  }

 private:
  PooledDictionary(Pool& pool, const Hash& hash, const KeyEqual& equal)
      : detail::NodeArena(), Map(0, hash, equal, &this->arena), _pool(&pool) {}

  Pool* _pool;
  std::atomic<bool> _inPool{false};
};

}  // namespace Utility::Collections
