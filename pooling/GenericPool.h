#pragma once
// One pool of copies of one template. Elements are handed out oldest
// returned first and come back when their user is done with them; the pool
// grows by copying its template when nothing is available and never shrinks
// on its own (only TrimTo and the elements' own destruction take elements
// out).
//
// Promises:
// - Taking and giving back are a few pointer moves: no search, no
//   allocation. An available element that was destroyed meanwhile is passed
//   over and forgotten.
// - ReturnToPool takes back only an element this pool handed out; any other
//   is refused with a warning. Giving back twice is harmless.
// - New elements are made under ElementParent (the top level when it is
//   empty), with the template's own local placement. A template without a
//   pool element gets no copy at all: a warning names it.
// - Identities (Id) are unique within the world, so an element can never
//   find its way into a pool that merely reuses its old pool's number.
// - Destroying a pool lets go of its elements; they stay in the scene.
//
// Main thread only. Holds no element longer than the element lives.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "pooling/IGenericPoolElement.h"

namespace Pooling {

class GenericPooler;

class GenericPool {
 public:
  GenericPool() = default;
  explicit GenericPool(engine::SceneObject* tmpl, engine::SceneObject* elementParent = nullptr);
  // A new, empty pool of the same template and parent: a component that owns
  // a pool is cloned with a fresh one.
  GenericPool(const GenericPool&) = default;
  GenericPool& operator=(const GenericPool&) = delete;
  virtual ~GenericPool();

  engine::Handle<engine::SceneObject> Template;       // what new elements are copies of
  engine::Handle<engine::SceneObject> ElementParent;  // where they are made; empty: top level

  // Every data member, for readers that go over all of them (a component that
  // owns a pool is checked against its clone through this list).
  template <class V>
  void VisitFields(V& v) const {
    v("Template", Template);
    v("ElementParent", ElementParent);
    v("_id", _id);
    v("_owner", _owner);
    v("_first", _first);
    v("_last", _last);
    v("_head", _head);
    v("_tail", _tail);
    v("_ringBegin", _ringBegin);
    v("_ringEnd", _ringEnd);
    v("_ring", _ring);
    v("_totalCount", _totalCount);
    v("_elementType", _elementType);
    v("_checkedType", _checkedType);
    v("_exactType", _exactType);
    v("_mixed", _mixed);
    v("_elementBuffer", _elementBuffer);
    v("_liveRef", _liveRef);
  }

  // The pool's identity, the value its elements carry as PoolRef; drawn from
  // the current world on first use.
  std::int32_t Id() const {
    if (_id == 0) [[unlikely]] DrawId();
    return _id;
  }
  // The pooler that keeps this pool, or nullptr for a pool owned by a
  // component of its own (an indicator root, the visitor queue).
  GenericPooler* Owner() const { return _owner; }
  // The pool that has `element` in use, or nullptr (available, or in no
  // pool): the pool a give-back goes to, read from the word the give-back
  // reads anyway.
  static GenericPool* UsingPool(const IGenericPoolElement& element) {
    return reinterpret_cast<GenericPool*>(UsedBy(element));
  }
  // Whether `element`'s PoolRef names this pool. (A pool that holds an
  // element has drawn its identity: filing an element draws it.)
  bool NamedBy(const IGenericPoolElement& element) const { return _id == element._poolRef; }
  // NamedBy, and the pooler that keeps this pool is enabled and active, and
  // so exists: a give-back may then come straight in. False for a pool of no
  // pooler. One comparison, for the coins' give-back; a false answer means
  // only that the caller asks the long way (KeptAlive, NamedBy).
  bool NamedByLiveKeeper(const IGenericPoolElement& element) const { return _liveRef == element._poolRef; }

  bool HasAvailableElements() const { return _tail != _head; }
  int AvailableElementsCount() const {
    const std::ptrdiff_t n = _tail - _head;
    return static_cast<int>(n >= 0 ? n : n + (_ringEnd - _ringBegin));
  }
  bool HasInUseElements() const { return _totalCount > AvailableElementsCount(); }
  int InUseElementsCount() const { return _totalCount - AvailableElementsCount(); }
  // Available + in use.
  int GetTotalObjectCount() const { return _totalCount; }

  // Whether this pool holds `element`, as in use or as available.
  bool Holds(const IGenericPoolElement& element) const { return element._pool == this; }
  bool IsInUse(const IGenericPoolElement& element) const { return UsedBy(element) == Me(); }

  // Visits the elements in use, oldest made first. `f` must not change the
  // pool; collect first, then act (as the auto pooler does).
  template <class F>
  void ForEachInUse(F&& f) const {
    for (IGenericPoolElement* e = _first; e != nullptr; e = e->_nextInPool)
      if (IsInUse(*e)) f(*e);
  }
  // Visits the available elements in the order they would be handed out.
  template <class F>
  void ForEachAvailable(F&& f) const {
    for (IGenericPoolElement* const* slot = _head; slot != _tail; slot = Next(slot)) f(**slot);
  }

  // The oldest available element, moved to in use, as a T; nullptr when none
  // is available (or, logged, when the elements are not T). It comes out
  // not commissioned, as every available element is.
  template <class T>
  T* PoolFirst() {
    // A known kind is never a mixed pool (mixing forgets the kind).
    if (_checkedType == &typeid(T)) [[likely]] {
      if (IGenericPoolElement* e = TryPopLive()) [[likely]] {
        e->_use = Me();
        return static_cast<T*>(e);
      }
    } else if (!IsOfType<T>()) {
      return nullptr;
    }
    bool refused = false;
    return static_cast<T*>(PoolFirstSlow(_mixed ? &IsA<T> : nullptr, refused));
  }
  // The oldest available live element, moved to in use; nullptr when none.
  IGenericPoolElement* PoolFirstElement() {
    bool refused = false;
    return PoolFirstSlow(nullptr, refused);
  }

  // Hands out an element as a T: the oldest available one, else a new copy of
  // the template; marks it commissioned and calls its Commission. nullptr
  // (logged) when there is no element to be had.
  template <class T>
  T* Take() {
    if (T* element = TakeAvailable<T>()) [[likely]] return element;
    return TakeSlow<T>();
  }
  // Take, but only from the available elements: nullptr, quietly, when none
  // is available (or the pool's kind is not yet known to be T); the caller
  // then goes the long way.
  template <class T>
  T* TakeAvailable() {
    if constexpr (!std::is_abstract_v<T>) {
      // Every element exactly a T: no conversion to check and no virtual
      // call to make (the usual case, one template per pool).
      if (_exactType == &typeid(T)) [[likely]] {
        IGenericPoolElement* e = TryPopLive();
        if (e == nullptr) [[unlikely]] return nullptr;
        e->_use = Me() | IGenericPoolElement::kCommissioned;
        static_cast<T&>(*e).T::Commission();
        return static_cast<T*>(e);
      }
    }
    if (_checkedType != &typeid(T)) return nullptr;
    IGenericPoolElement* e = TryPopLive();
    if (e == nullptr) return nullptr;
    e->_use = Me() | IGenericPoolElement::kCommissioned;
    e->Commission();
    return static_cast<T*>(e);
  }
  // Calls `element`'s Commission; directly, without the virtual call, when
  // every element of the pool is exactly a T.
  template <class T>
  void CommissionAs(IGenericPoolElement& element) const {
    if constexpr (!std::is_abstract_v<T>) {
      if (_exactType == &typeid(T)) [[likely]] {
        static_cast<T&>(element).T::Commission();
        return;
      }
    }
    element.Commission();
  }

  // Keeps the `count` available elements that would be handed out first and
  // destroys the others; in-use elements are never touched. A count below 1
  // changes nothing.
  virtual void TrimTo(int count);
  // Files `element` as in use here (PoolRef = Id), taking it from any pool
  // that held it before.
  void AddToPool(IGenericPoolElement& element);
  // Files `element` as available here (PoolRef = Id, not commissioned).
  void AddAvailable(IGenericPoolElement& element);
  // Moves an element this pool handed out to the back of the available
  // queue and clears IsCommissioned. False (logged) for an element of
  // another pool or of none; true, changing nothing, for one already back.
  bool ReturnToPool(IGenericPoolElement& element) {
    if (UsedBy(element) == Me()) [[likely]] {
      PushAvailable(element);
      return true;
    }
    return ReturnToPoolSlow(element);
  }
  // Forgets `element` if this pool holds it.
  void RemoveFromPool(IGenericPoolElement& element);
  // Calls Decommission on every element in use (which normally gives it
  // back); one that does not give itself back is filed as available anyway,
  // so afterwards nothing is in use and nothing is lost.
  void ForceDecommissionAll();

  // The pool element on the template, or nullptr.
  IGenericPoolElement* TemplateElement() const;
  // A new copy of the template, filed as in use (not commissioned); nullptr
  // (logged) when there is no template or it has no pool element.
  IGenericPoolElement* Instantiate();
  // Makes `count` new inactive copies at world `position`, filed as
  // available with UsesAutoPool = `isAuto`; returns how many were made
  // (none for a count below 1 or a template without a pool element).
  int InitializeObjects(int count, const glm::vec3& position, bool isAuto);
  // The same, left where the template's own placement puts them (for screen
  // indicators, which their users place).
  int InitializeObjects(int count, bool isAuto);
  // Logs that the elements are not of the type asked for.
  void ReportWrongType() const;

  // True when the template's elements are T (checked once per type).
  template <class T>
  bool IsOfType() {
    static_assert(std::is_base_of_v<IGenericPoolElement, T>, "pooled types implement IGenericPoolElement");
    if (_checkedType == &typeid(T)) [[likely]] return true;  // never set while mixed
    return CheckType(&typeid(T), [](IGenericPoolElement* e) { return dynamic_cast<T*>(e) != nullptr; });
  }

 private:
  friend class IGenericPoolElement;
  friend class GenericPooler;

  using Slot = IGenericPoolElement*;

  std::uintptr_t Me() const { return reinterpret_cast<std::uintptr_t>(this); }
  // The pool that has `e` in use, as a number (0: none).
  static std::uintptr_t UsedBy(const IGenericPoolElement& e) { return e._use & ~IGenericPoolElement::kCommissioned; }
  // Whether `e`, held by this pool, waits in the available queue.
  bool Queued(const IGenericPoolElement& e) const { return e._pool == this && UsedBy(e) == 0; }

  bool CheckType(const std::type_info* type, bool (*isT)(IGenericPoolElement*));
  void DrawId() const;
  template <class T>
  static bool IsA(IGenericPoolElement* element) {
    return dynamic_cast<T*>(element) != nullptr;
  }
  // The head of the available queue, taken out of it, when there is one and
  // it is alive; else nullptr and nothing changes (the slow path sorts it
  // out). The caller marks it in use.
  IGenericPoolElement* TryPopLive() {
    Slot* h = _head;
    if (h == _tail) [[unlikely]] return nullptr;
    IGenericPoolElement* e = *h;
    if (!e->IsAlive()) [[unlikely]] return nullptr;
    _head = Next(h);
    return e;
  }
  template <class T>
  T* TakeSlow() {
    IGenericPoolElement* element = nullptr;
    if (_checkedType == &typeid(T)) {
      bool refused = false;  // never set for a known kind
      element = PoolFirstSlow(nullptr, refused);
    } else {
      if (!IsOfType<T>()) return nullptr;
      bool refused = false;
      element = PoolFirstSlow(_mixed ? &IsA<T> : nullptr, refused);
      if (refused) return nullptr;
    }
    if (element == nullptr) {
      // A template changed since the last check could make copies of another kind.
      IGenericPoolElement* proto = TemplateElement();
      if (proto != nullptr && dynamic_cast<T*>(proto) == nullptr) {
        ReportWrongType();
        return nullptr;
      }
      element = Instantiate();
    }
    if (element == nullptr) return nullptr;
    element->SetIsCommissioned(true);
    CommissionAs<T>(*element);
    return static_cast<T*>(element);
  }
  // The oldest available live element moved to in use (destroyed ones on the
  // way are forgotten); with `isT` (pools of mixed kinds) an element that
  // fails it stays first in line: `refused`, logged, nullptr.
  IGenericPoolElement* PoolFirstSlow(bool (*isT)(IGenericPoolElement*), bool& refused);
  bool ReturnToPoolSlow(IGenericPoolElement& element);
  Slot* Next(Slot* slot) const {
    ++slot;
    return slot != _ringEnd ? slot : _ringBegin;
  }
  const Slot* Next(const Slot* slot) const {
    ++slot;
    return slot != _ringEnd ? slot : _ringBegin;
  }
  // At the back of the available queue, not commissioned. The ring always
  // has room: it is grown as elements join the pool, and has one slot more
  // than the pool has elements.
  void PushAvailable(IGenericPoolElement& e) {
    Slot* t = _tail;
    *t = &e;
    _tail = Next(t);
    e._use = 0;
  }
  void GrowRing(std::size_t elements);
  void Link(IGenericPoolElement& element);    // into the list of all elements
  void Unlink(IGenericPoolElement& element);  // out of every list
  void Dequeue(IGenericPoolElement& element); // out of the available queue only
  void NoteType(const IGenericPoolElement& element);
  int MakeAhead(int count, const glm::vec3* position, bool isAuto);
  std::string TemplateName() const;

  mutable engine::FreshOnCopy<std::int32_t> _id;
  engine::FreshOnCopy<GenericPooler*> _owner;  // the pooler that keeps it, if any
  engine::FreshOnCopy<IGenericPoolElement*> _first;  // every element, oldest made first
  engine::FreshOnCopy<IGenericPoolElement*> _last;
  // The available elements, oldest returned first, in a ring of slots:
  // *_head is handed out next, _tail is where the next one given back goes;
  // _head == _tail when none is available.
  engine::FreshOnCopy<Slot*> _head;
  engine::FreshOnCopy<Slot*> _tail;
  engine::FreshOnCopy<Slot*> _ringBegin;
  engine::FreshOnCopy<Slot*> _ringEnd;
  engine::FreshOnCopy<std::unique_ptr<Slot[]>> _ring;
  engine::FreshOnCopy<int> _totalCount;
  engine::FreshOnCopy<const std::type_info*> _elementType;  // dynamic type of the elements filed so far
  engine::FreshOnCopy<const std::type_info*> _checkedType;  // last T the elements were found to be
  engine::FreshOnCopy<const std::type_info*> _exactType;  // the one dynamic type of all elements, while there is one
  engine::FreshOnCopy<bool> _mixed;  // elements of more than one type were filed
  engine::FreshOnCopy<std::vector<IGenericPoolElement*>> _elementBuffer;  // scratch of ForceDecommissionAll
  // The identity while the keeping pooler is enabled and active, else a
  // number no PoolRef (32 bits) can be; the pooler sets it from its enable
  // and disable hooks, and a pooler is disabled before it is marked gone.
  static constexpr std::int64_t kNoLiveRef = std::int64_t{1} << 40;
  engine::FreshOnCopy<std::int64_t, kNoLiveRef> _liveRef;
};

}  // namespace Pooling
