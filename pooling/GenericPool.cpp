/*
 * Keeps the elements copied from one template and hands them out again. Every member is on a
 * linked list that runs through the elements themselves, and the ones waiting for use are also in
 * a ring buffer between `_head` and `_tail`, taken from the head. `Link` and `Unlink` change
 * membership and `Dequeue` takes an element out of the ring; adding, trimming and making copies
 * are built on these. List, ring, count and the element's own `_pool` and `_use` must change
 * together.
 */
#include "pooling/GenericPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/world/World.h"

namespace Pooling {
namespace {

// Pool identities, counted per world from 1 (0 is "no pool").
struct PoolIdentities {
  std::int32_t last = 0;
};

std::string NameOf(const engine::Object& object) { return std::string(object.GetName()); }

}  // namespace

GenericPool::GenericPool(engine::SceneObject* tmpl, engine::SceneObject* elementParent)
    : Template(tmpl), ElementParent(elementParent) {}

// The elements outlive the pool, so each is cut loose here; otherwise its destructor would call
// `Unlink` on a pool that is gone. The next pointer is read before it is cleared.
GenericPool::~GenericPool() {
  for (IGenericPoolElement* e = _first; e != nullptr;) {
    IGenericPoolElement* next = e->_nextInPool;
    e->_pool = nullptr;
    e->_use &= IGenericPoolElement::kCommissioned;
    e->_prevInPool = nullptr;
    e->_nextInPool = nullptr;
    e = next;
  }
}

// Counts up before use, so the first pool of a world gets 1 and 0 stays free.
void GenericPool::DrawId() const { _id = ++engine::World::Current().Get<PoolIdentities>().last; }

std::string GenericPool::TemplateName() const {
  const engine::SceneObject* t = Template.Get();
  return t != nullptr ? NameOf(*t) : std::string("(no template)");
}

void GenericPool::ReportWrongType() const {
  engine::Log::Error("GenericPool:: The elements of " + TemplateName() + " are not of the type asked for",
                     Template.Get());
}

bool GenericPool::CheckType(const std::type_info* type, bool (*isT)(IGenericPoolElement*)) {
  // While all elements share one type, any of them can answer for the pool. In a mixed pool the
  // one at the head, next to be handed out, is asked. The template answers for a pool with no
  // elements.
  IGenericPoolElement* sample = _mixed && HasAvailableElements() ? *_head : _first;
  if (sample == nullptr) sample = TemplateElement();
  if (sample == nullptr) return true;  // nothing to convert; making one reports what is missing
  if (!isT(sample)) {
    ReportWrongType();
    return false;
  }
  // The answer is remembered only when it came from a real element of an unmixed pool; `NoteType`
  // drops it when a second type joins.
  if (!_mixed && _first != nullptr) _checkedType = type;
  return true;
}

void GenericPool::NoteType(const IGenericPoolElement& element) {
  const std::type_info& type = typeid(element);
  if (_elementType == nullptr) {
    _elementType = &type;
    _exactType = &type;
  } else if (*_elementType != type) {
    _mixed = true;
    _checkedType = nullptr;
    _exactType = nullptr;
  }
}

// Makes the element a member that is in use, taking it out of its former pool first. Putting it in
// the queue is a separate step.
void GenericPool::Link(IGenericPoolElement& e) {
  if (e._pool != nullptr) e._pool->Unlink(e);
  // Room is made for every member, not just the waiting ones, so all of them can be given back
  // without the ring overflowing. If the allocation throws, this pool's list and count are still
  // unchanged.
  GrowRing(static_cast<std::size_t>(_totalCount) + 1);
  e._pool = this;
  // Only the commissioned flag survives the move; marks of another pool are dropped.
  e._use = (e._use & IGenericPoolElement::kCommissioned) | Me();  // joins as in use
  e._prevInPool = _last.Value();
  e._nextInPool = nullptr;
  if (_last != nullptr) {
    _last->_nextInPool = &e;
  } else {
    _first = &e;
  }
  _last = &e;
  ++_totalCount;
  NoteType(e);
}

void GenericPool::Dequeue(IGenericPoolElement& e) {
  // A walk and a shift, but only destruction, trimming and re-filing take an
  // element out of the middle of the queue. It leaves as in use here.
  if (!Queued(e)) return;
  Slot* slot = _head;
  while (slot != _tail && *slot != &e) slot = Next(slot);
  if (slot == _tail) return;
  // Closes the gap and keeps the order: from A, B, C without B, C moves into B's slot and the tail
  // steps back by one.
  for (Slot* next = Next(slot); next != _tail; slot = next, next = Next(next)) *slot = *next;
  _tail = slot;
  e._use |= Me();
}

void GenericPool::GrowRing(std::size_t elements) {
  // One slot more than elements: a full ring would look empty.
  const std::size_t capacity = static_cast<std::size_t>(_ringEnd - _ringBegin);
  if (elements < capacity) return;
  // Doubles until one slot is spare: eight slots hold seven elements, and an eighth makes it
  // sixteen.
  std::size_t size = std::max<std::size_t>(capacity, 8);
  while (size <= elements) size *= 2;
  auto bigger = std::make_unique<Slot[]>(size);
  std::size_t n = 0;
  // Copies from head to tail, which unrolls a queue that wrapped round the old end; the head then
  // starts at slot 0.
  for (Slot* slot = _head; slot != _tail; slot = Next(slot)) bigger[n++] = *slot;
  _ring = std::move(bigger);
  _ringBegin = _ring.get();
  _ringEnd = _ringBegin + size;
  _head = _ringBegin.Value();
  _tail = _ringBegin + n;
}

void GenericPool::Unlink(IGenericPoolElement& e) {
  // Must come first, while the element still counts as a member; otherwise the ring would keep a
  // pointer to it.
  Dequeue(e);
  if (e._prevInPool != nullptr) {
    e._prevInPool->_nextInPool = e._nextInPool.Value();
  } else {
    _first = e._nextInPool.Value();
  }
  if (e._nextInPool != nullptr) {
    e._nextInPool->_prevInPool = e._prevInPool.Value();
  } else {
    _last = e._prevInPool.Value();
  }
  e._prevInPool = nullptr;
  e._nextInPool = nullptr;
  e._pool = nullptr;
  e._use &= IGenericPoolElement::kCommissioned;
  --_totalCount;
}

// Takes the first living element off the head, or returns null when none is left. `refused` tells
// a wrong type apart from an empty queue.
IGenericPoolElement* GenericPool::PoolFirstSlow(bool (*isT)(IGenericPoolElement*), bool& refused) {
  while (HasAvailableElements()) {
    IGenericPoolElement* e = *_head;
    // Tested before the head moves, so a refused element keeps its place in the queue.
    if (isT != nullptr && e->IsAlive() && !isT(e)) {
      refused = true;
      ReportWrongType();
      return nullptr;
    }
    _head = Next(_head);
    e->_use |= Me();
    if (e->IsAlive()) return e;
    Unlink(*e);  // destroyed this frame, freed at its end: never hand it out
  }
  return nullptr;
}

// Limits the waiting elements and leaves those in use alone. With ten waiting and a count of 4,
// six are destroyed. A count below 1 does nothing.
void GenericPool::TrimTo(int count) {
  if (count < 1) return;
  _elementBuffer.clear();
  // Copied out first, because `Unlink` shifts the ring that this walk reads.
  ForEachAvailable([this](IGenericPoolElement& e) { _elementBuffer.push_back(&e); });
  engine::Scene& scene = engine::Scene::Current();
  for (std::size_t i = static_cast<std::size_t>(count); i < _elementBuffer.size(); ++i) {
    IGenericPoolElement* e = _elementBuffer[i];
    // Destroyed objects stay in memory until the frame ends, so the element has to leave the pool
    // now or it could still be handed out.
    Unlink(*e);
    scene.Destroy(e->sceneObject());
  }
  _elementBuffer.clear();
}

// Files an element as in use, whether it comes from outside, from another pool or from this queue.
void GenericPool::AddToPool(IGenericPoolElement& e) {
  if (e._pool != this) Link(e);
  Dequeue(e);
  e._poolRef = Id();
}

void GenericPool::AddAvailable(IGenericPoolElement& e) {
  if (e._pool != this) Link(e);
  // The test keeps an element from being queued twice, which would hand it to two users.
  if (!Queued(e)) PushAvailable(e);
  e._poolRef = Id();
  e.SetIsCommissioned(false);
}

// An element of another pool is refused with a warning. One that is already back counts as success
// and is not queued again.
bool GenericPool::ReturnToPoolSlow(IGenericPoolElement& e) {
  if (e._pool != this) {
    engine::Log::Warning("GenericPool:: " + NameOf(e) + " is not an element of the pool of " + TemplateName() +
                             "; not taken back",
                         &e);
    return false;
  }
  e.SetIsCommissioned(false);  // already back: harmless
  return true;
}

void GenericPool::RemoveFromPool(IGenericPoolElement& e) {
  if (e._pool == this) Unlink(e);
}

void GenericPool::ForceDecommissionAll() {
  _elementBuffer.clear();
  ForEachInUse([this](IGenericPoolElement& e) { _elementBuffer.push_back(&e); });
  // Elements stay in memory until the end of the frame even when a
  // Decommission destroys one, so the buffer's pointers stay good; each is
  // asked again whether it is still ours and in use.
  for (IGenericPoolElement* e : _elementBuffer)
    if (IsInUse(*e) && e->IsAlive()) e->Decommission();
  // Second pass for elements that are still in use, because their `Decommission` did not give them
  // back or because they are no longer alive.
  for (IGenericPoolElement* e : _elementBuffer)
    if (IsInUse(*e)) ReturnToPool(*e);
  _elementBuffer.clear();
}

IGenericPoolElement* GenericPool::TemplateElement() const {
  const engine::SceneObject* t = Template.Get();
  return t != nullptr ? t->GetComponent<IGenericPoolElement>() : nullptr;
}

// Makes one copy and files it as in use, ready for its caller. The template is checked before
// cloning, so no useless copy is made.
IGenericPoolElement* GenericPool::Instantiate() {
  engine::SceneObject* t = Template.Get();
  if (t == nullptr) {
    engine::Log::Warning("GenericPool:: No template to make an element from");
    return nullptr;
  }
  if (TemplateElement() == nullptr) {
    engine::Log::Warning("GenericPool:: " + NameOf(*t) + " has no pool element; no copy is made", t);
    return nullptr;
  }
  engine::SceneObject* copy = engine::Scene::Current().Clone(*t, ElementParent.Get());
  auto* element = copy->GetComponent<IGenericPoolElement>();
  if (element == nullptr) {  // a creation hook of the copy took it off again
    engine::Scene::Current().Destroy(copy);
    return nullptr;
  }
  AddToPool(*element);
  return element;
}

int GenericPool::InitializeObjects(int count, const glm::vec3& position, bool isAuto) {
  return MakeAhead(count, &position, isAuto);
}

int GenericPool::InitializeObjects(int count, bool isAuto) { return MakeAhead(count, nullptr, isAuto); }

int GenericPool::MakeAhead(int count, const glm::vec3* position, bool isAuto) {
  Id();  // the pool exists and has its identity even when nothing is made
  if (count < 1) return 0;
  engine::SceneObject* t = Template.Get();
  if (t == nullptr || TemplateElement() == nullptr) {
    engine::Log::Warning("GenericPool:: " + TemplateName() + " has no pool element; nothing is made ahead", t);
    return 0;
  }
  engine::Scene& scene = engine::Scene::Current();
  for (int i = 0; i < count; ++i) {
    // Made inactive: no hook runs and nothing shows before it is handed out.
    engine::SceneObject* copy = scene.Clone(*t, ElementParent.Get(), false);
    if (position != nullptr) copy->SetPosition(*position);
    // No null check as in `Instantiate`: the template has an element, and no hook has run on the
    // inactive copy that could have removed it.
    auto* element = copy->GetComponent<IGenericPoolElement>();
    element->SetUsesAutoPool(isAuto);
    AddAvailable(*element);
  }
  return count;
}

// --- The element's side ---------------------------------------------------

IGenericPoolElement::~IGenericPoolElement() {
  // Keeps the list and the ring free of pointers to a dead element; the pool's destructor clears
  // `_pool` for the opposite order.
  if (_pool != nullptr) _pool->Unlink(*this);
}

// False when the element belongs to no pool.
bool IGenericPoolElement::ReturnToOwnPool() { return _pool != nullptr && _pool->ReturnToPool(*this); }

}  // namespace Pooling
