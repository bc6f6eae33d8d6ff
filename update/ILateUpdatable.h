#pragma once
// Implemented by objects that want the UpdateSystem's late pass.

#include "engine/core/FreshOnCopy.h"
#include "update/IAnyUpdatable.h"
#include "update/SetSlots.h"

namespace UpdateSys {

class ILateUpdatable : public virtual IAnyUpdatable {
 public:
  // Forgets the object in every set of its pass at once, so that a pass
  // running now can never reach it after its destruction.
  ~ILateUpdatable() override;
  // Called in the late pass, once per rendered frame in the late phase,
  // with the scaled delta in seconds, while registered.
  // An exception thrown here is logged and drops the object from this pass only.
  virtual void OnSystemLateUpdate(float deltaTime) = 0;

 protected:
  ILateUpdatable() = default;
  ILateUpdatable(const ILateUpdatable&) = default;
  // Assigned, an object keeps its own place in the sets.
  ILateUpdatable& operator=(const ILateUpdatable&) { return *this; }

 public:
  // For the field lists of the components that implement it.
  template <class V>
  void VisitFields(V& v) const {
    v("lateSetSlots_", updateSetSlots_);
  }

 private:
  template <class>
  friend class UpdateSet;
  engine::FreshOnCopy<SetSlots> updateSetSlots_;  // where the late pass's sets hold it
};

}  // namespace UpdateSys
