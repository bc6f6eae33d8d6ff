#pragma once
// What the pooled collections share: the node arena that keeps a freed
// collection's memory for its next use, the "in pool" guard that turns a
// second return into a logged no-op, and (PooledCollection) taking from and
// giving back to the current world's shared pool.

#include <atomic>
#include <functional>
#include <memory>
#include <memory_resource>
#include <string_view>

#include "engine/world/World.h"
#include "pooling/ObjectPool.h"

namespace Utility::Collections {
namespace detail {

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

}  // namespace detail

// The pooling half of a pooled collection `C` (listed after its container
// base): `C` has a `clear()`, a `static constexpr std::string_view kKind`
// for its log texts, a `static CreatePool()` with its default comparers, and
// a constructor `C(Pool&, comparers...)` that this base may call.
template <class C>
class PooledCollection {
 public:
  using Pool = ObjectPool<C>;
  static constexpr int BasePoolSize = 128;

  // Gives the collection back when it goes.
  struct Disposer {
    void operator()(C* collection) const { collection->Dispose(); }
  };
  using Scoped = std::unique_ptr<C, Disposer>;

  // An empty collection from the shared pool.
  static C* GetInstance() {
    C* collection = PoolInstance().Allocate();
    collection->_inPool.store(false, std::memory_order_relaxed);
    return collection;
  }
  static Scoped GetScoped() { return Scoped(GetInstance()); }

  // Empties the collection and gives it back to its pool.
  void Free() {
    if (!detail::MarkReturned(_inPool, C::kKind)) return;
    C& self = static_cast<C&>(*this);
    self.clear();
    _pool->Free(&self);
  }
  void Dispose() { Free(); }

  // The current world's shared pool, made on first use.
  static Pool& PoolInstance() {
    struct Shared {
      std::unique_ptr<Pool> pool = C::CreatePool();
    };
    return *engine::World::Current().Get<Shared>().pool;
  }

 protected:
  explicit PooledCollection(Pool& pool) : _pool(&pool) {}
  ~PooledCollection() = default;

  // A pool of BasePoolSize whose collections are made with `comparers`.
  template <class... Comparers>
  static std::unique_ptr<Pool> MakePool(const Comparers&... comparers) {
    return std::make_unique<Pool>(
        std::function<C*(Pool&)>([comparers...](Pool& pool) { return new C(pool, comparers...); }), BasePoolSize);
  }

 private:
  Pool* _pool;  // the pool it goes back to
  std::atomic<bool> _inPool{false};
};

}  // namespace Utility::Collections
