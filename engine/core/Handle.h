#pragma once
// Weak handles: how one component refers to another object.
//
// A handle never owns its target and reads as empty (nullptr) from the moment
// the target is destroyed. Handles that are copied while a template is being
// cloned are recorded, so the clone can point them at the copies of their
// targets (see Scene::Clone).

#include <memory>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class CloneContext;

class HandleBase {
 public:
  HandleBase() = default;
  explicit HandleBase(const Object* target) : token_(target ? target->Token() : nullptr) {}
  HandleBase(const HandleBase& other);
  HandleBase& operator=(const HandleBase& other) = default;
  HandleBase(HandleBase&&) noexcept = default;
  HandleBase& operator=(HandleBase&&) noexcept = default;
  ~HandleBase();

  Object* GetObject() const { return token_ ? token_->target : nullptr; }
  void Reset() { token_.reset(); }

 protected:
  friend class CloneContext;
  std::shared_ptr<LifeToken> token_;
};

template <class T>
class Handle : public HandleBase {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) : HandleBase(target) {}

  // The target, or nullptr once it has been destroyed (or if never set).
  T* Get() const { return static_cast<T*>(GetObject()); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }

  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }
};

// Active only inside Scene::Clone: collects the handles copied into the new
// tree and the mapping from original objects to their copies.
class CloneContext {
 public:
  CloneContext();
  ~CloneContext();
  CloneContext(const CloneContext&) = delete;
  CloneContext& operator=(const CloneContext&) = delete;

  void Record(HandleBase* handle) { handles_.push_back(handle); }
  void Forget(HandleBase* handle);
  void Map(const Object& original, const Object& copy);
  // Points every recorded handle whose target was copied at that copy.
  void Remap();

 private:
  CloneContext* previous_;
  std::vector<HandleBase*> handles_;
  std::vector<std::pair<const LifeToken*, std::shared_ptr<LifeToken>>> map_;
};

}  // namespace engine
