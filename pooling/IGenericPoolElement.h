#pragma once
// The contract of every pooled component. An element is a component on the
// object it pools; its pool writes the bookkeeping (PoolRef, IsCommissioned,
// UsesAutoPool), the element decides what handing out and giving back mean
// for its object (Commission, Decommission).
//
// Promises:
// - An element is held by at most one pool at a time, as in use or as
//   available; OwningPool() says which.
// - When an element goes (its object destroyed and freed at the end of the
//   frame, or the whole scene torn down) it leaves its pool by itself, so a
//   pool never holds a freed element whichever of the two goes first.
// - A copy of an element (a clone of its object) belongs to no pool and is
//   not commissioned: a pool files it when it makes it.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"

namespace Pooling {

class GenericPool;

class IGenericPoolElement : public engine::Component {
 public:
  // Identity of the pool that owns the element (0: none); written by the pool.
  std::int32_t PoolRef() const { return _poolRef; }
  void SetPoolRef(std::int32_t value) { _poolRef = value; }
  // True when an element in use has finished its work and may be collected
  // by the auto pooler. The game's own elements always answer false.
  virtual bool IsAvailable() const { return false; }
  // True while the element is handed out; written by the pool.
  bool IsCommissioned() const { return (_use & kCommissioned) != 0; }
  void SetIsCommissioned(bool value) { _use = (_use & ~kCommissioned) | (value ? kCommissioned : 0); }
  // True when the auto pooler takes the element back.
  bool UsesAutoPool() const { return _usesAutoPool; }
  void SetUsesAutoPool(bool value) { _usesAutoPool = value; }

  // Called right after the element was handed out.
  virtual void Commission() = 0;
  // The element's own release; called by a pool that reclaims or clears it.
  virtual void Decommission() = 0;

  // The pool holding the element now, or nullptr.
  GenericPool* OwningPool() const { return _pool; }

 protected:
  IGenericPoolElement() = default;
  ~IGenericPoolElement() override;

  // Back into the pool that holds it (no pooler involved); false when no
  // pool holds it.
  bool ReturnToOwnPool();

 private:
  friend class GenericPool;

  static constexpr std::uintptr_t kCommissioned = 1;

  // The pool that has it in use (handed out or filed as in use), or 0 while
  // it waits as available or belongs to no pool, with IsCommissioned in the
  // low bit. One word, so that a give-back checks "in use here" and writes
  // "available, not commissioned" with one load and one store.
  engine::FreshOnCopy<std::uintptr_t> _use;
  engine::FreshOnCopy<GenericPool*> _pool;  // the pool holding it, in use or available
  engine::FreshOnCopy<IGenericPoolElement*> _prevInPool;  // the pool's list of all its elements
  engine::FreshOnCopy<IGenericPoolElement*> _nextInPool;
  engine::FreshOnCopy<bool> _usesAutoPool;
  engine::FreshOnCopy<std::int32_t> _poolRef;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_use", _use);
    v("_pool", _pool);
    v("_prevInPool", _prevInPool);
    v("_nextInPool", _nextInPool);
    v("_usesAutoPool", _usesAutoPool);
    v("_poolRef", _poolRef);
  }
};

}  // namespace Pooling
