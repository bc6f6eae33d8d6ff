#include "pooling/GenericPool.h"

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

GenericPool::GenericPool(const GenericPool& other) : Template(other.Template), ElementParent(other.ElementParent) {}

GenericPool::~GenericPool() {
  for (IGenericPoolElement* e = _first; e != nullptr;) {
    IGenericPoolElement* next = e->_nextInPool;
    e->_pool = nullptr;
    e->_prevInPool = e->_nextInPool = e->_nextAvailable = nullptr;
    e->_available = false;
    e = next;
  }
}

std::int32_t GenericPool::Id() const {
  if (_id == 0) _id = ++engine::World::Current().Get<PoolIdentities>().last;
  return _id;
}

std::string GenericPool::TemplateName() const {
  const engine::SceneObject* t = Template.Get();
  return t != nullptr ? NameOf(*t) : std::string("(no template)");
}

void GenericPool::ReportWrongType() const {
  engine::Log::Error("GenericPool:: The elements of " + TemplateName() + " are not of the type asked for",
                     Template.Get());
}

bool GenericPool::CheckType(const std::type_info* type, bool (*isT)(IGenericPoolElement*)) {
  IGenericPoolElement* sample = _mixed ? _availableHead : _first;
  if (sample == nullptr) sample = TemplateElement();
  if (sample == nullptr) return true;  // nothing to convert; making one reports what is missing
  if (!isT(sample)) {
    ReportWrongType();
    return false;
  }
  if (!_mixed && _first != nullptr) _checkedType = type;
  return true;
}

void GenericPool::NoteType(const IGenericPoolElement& element) {
  const std::type_info& type = typeid(element);
  if (_elementType == nullptr) {
    _elementType = &type;
  } else if (*_elementType != type) {
    _mixed = true;
    _checkedType = nullptr;
  }
}

void GenericPool::Link(IGenericPoolElement& e) {
  if (e._pool != nullptr) e._pool->Unlink(e);
  e._pool = this;
  e._prevInPool = _last;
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
  // The queue is singly linked: finding the one before is a walk, but only
  // destruction, trimming and re-filing take an element out of its middle.
  IGenericPoolElement* before = nullptr;
  for (IGenericPoolElement* a = _availableHead; a != nullptr && a != &e; a = a->_nextAvailable) before = a;
  if (before != nullptr) {
    before->_nextAvailable = e._nextAvailable;
  } else {
    _availableHead = e._nextAvailable;
  }
  if (_availableTail == &e) _availableTail = before;
  e._nextAvailable = nullptr;
  e._available = false;
  --_availableCount;
}

void GenericPool::Unlink(IGenericPoolElement& e) {
  if (e._available) Dequeue(e);
  if (e._prevInPool != nullptr) {
    e._prevInPool->_nextInPool = e._nextInPool;
  } else {
    _first = e._nextInPool;
  }
  if (e._nextInPool != nullptr) {
    e._nextInPool->_prevInPool = e._prevInPool;
  } else {
    _last = e._prevInPool;
  }
  e._prevInPool = e._nextInPool = nullptr;
  e._pool = nullptr;
  --_totalCount;
}

void GenericPool::PushAvailable(IGenericPoolElement& e) {
  e._available = true;
  e._nextAvailable = nullptr;
  if (_availableTail != nullptr) {
    _availableTail->_nextAvailable = &e;
  } else {
    _availableHead = &e;
  }
  _availableTail = &e;
  ++_availableCount;
}

IGenericPoolElement* GenericPool::PoolFirstOf(bool (*isT)(IGenericPoolElement*), bool& refused) {
  while (IGenericPoolElement* e = _availableHead) {
    if (isT != nullptr && e->IsAlive() && !isT(e)) [[unlikely]] {
      refused = true;
      ReportWrongType();
      return nullptr;
    }
    _availableHead = e->_nextAvailable;
    if (_availableHead == nullptr) _availableTail = nullptr;
    e->_nextAvailable = nullptr;
    e->_available = false;
    --_availableCount;
    if (e->IsAlive()) [[likely]] return e;
    Unlink(*e);  // destroyed this frame, freed at its end: never hand it out
  }
  return nullptr;
}

void GenericPool::TrimTo(int count) {
  if (count < 1) return;
  _elementBuffer.clear();
  ForEachAvailable([this](IGenericPoolElement& e) { _elementBuffer.push_back(&e); });
  engine::Scene& scene = engine::Scene::Current();
  for (std::size_t i = static_cast<std::size_t>(count); i < _elementBuffer.size(); ++i) {
    IGenericPoolElement* e = _elementBuffer[i];
    Unlink(*e);
    scene.Destroy(e->sceneObject());
  }
  _elementBuffer.clear();
}

void GenericPool::AddToPool(IGenericPoolElement& e) {
  if (e._pool != this) Link(e);
  if (e._available) Dequeue(e);
  e._poolRef = Id();
}

void GenericPool::AddAvailable(IGenericPoolElement& e) {
  if (e._pool != this) Link(e);
  if (!e._available) PushAvailable(e);
  e._poolRef = Id();
  e._isCommissioned = false;
}

bool GenericPool::ReturnToPool(IGenericPoolElement& e) {
  if (e._pool != this) [[unlikely]] {
    engine::Log::Warning("GenericPool:: " + NameOf(e) + " is not an element of the pool of " + TemplateName() +
                             "; not taken back",
                         &e);
    return false;
  }
  if (!e._available) PushAvailable(e);
  e._isCommissioned = false;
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
  for (IGenericPoolElement* e : _elementBuffer)
    if (IsInUse(*e)) ReturnToPool(*e);
  _elementBuffer.clear();
}

IGenericPoolElement* GenericPool::TemplateElement() const {
  const engine::SceneObject* t = Template.Get();
  return t != nullptr ? t->GetComponent<IGenericPoolElement>() : nullptr;
}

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
    auto* element = copy->GetComponent<IGenericPoolElement>();
    element->SetUsesAutoPool(isAuto);
    AddAvailable(*element);
  }
  return count;
}

// --- The element's side ---------------------------------------------------

IGenericPoolElement::~IGenericPoolElement() {
  if (_pool != nullptr) _pool->Unlink(*this);
}

bool IGenericPoolElement::ReturnToOwnPool() { return _pool != nullptr && _pool->ReturnToPool(*this); }

}  // namespace Pooling
