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

#include <atomic>
#include <functional>
#include <memory>
#include <unordered_set>

#include "engine/world/World.h"
#include "utility/ObjectPool.h"
#include "utility/collections/PooledCollection.h"

namespace Utility::Collections {

template <class T, class Hash = std::hash<T>, class KeyEqual = std::equal_to<T>>
class PooledHashSet : private detail::NodeArena, public std::pmr::unordered_set<T, Hash, KeyEqual> {
  using Set = std::pmr::unordered_set<T, Hash, KeyEqual>;

 public:
  using Pool = ObjectPool<PooledHashSet>;
  static constexpr int BasePoolSize = 128;

  // Gives the set back when it goes.
  struct Disposer {
    void operator()(PooledHashSet* set) const { set->Dispose(); }
  };
  using Scoped = std::unique_ptr<PooledHashSet, Disposer>;

  PooledHashSet(const PooledHashSet&) = delete;
  PooledHashSet& operator=(const PooledHashSet&) = delete;
  ~PooledHashSet() = default;

  // An empty set from the shared pool.
  static PooledHashSet* GetInstance() {
    PooledHashSet* set = PoolInstance().Allocate();
    set->_inPool.store(false, std::memory_order_relaxed);
    return set;
  }
  static Scoped GetScoped() { return Scoped(GetInstance()); }

  // Empties the set and gives it back to its pool.
  void Free() {
    if (!detail::MarkReturned(_inPool, "PooledHashSet")) return;
    this->clear();
    _pool->Free(this);
  }
  void Dispose() { Free(); }

  // The current world's shared pool, made on first use.
  static Pool& PoolInstance() {
    struct Shared {
      std::unique_ptr<Pool> pool = CreatePool();
    };
    return *engine::World::Current().Get<Shared>().pool;
  }
  // A pool of BasePoolSize whose sets use `hash` and `equal`.
  static std::unique_ptr<Pool> CreatePool(const Hash& hash = Hash(), const KeyEqual& equal = KeyEqual()) {
    return std::make_unique<Pool>(
        std::function<PooledHashSet*(Pool&)>(
            [hash, equal](Pool& pool) { return new PooledHashSet(pool, hash, equal); }),
        BasePoolSize);
  }

 private:
  PooledHashSet(Pool& pool, const Hash& hash, const KeyEqual& equal)
      : detail::NodeArena(), Set(0, hash, equal, &this->arena), _pool(&pool) {}

  Pool* _pool;                    // the pool it goes back to
  std::atomic<bool> _inPool{false};
};

}  // namespace Utility::Collections
