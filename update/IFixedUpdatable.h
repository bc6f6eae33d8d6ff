#pragma once
// Implemented by objects that want the UpdateSystem's fixed pass.

#include "engine/core/FreshOnCopy.h"
#include "update/IAnyUpdatable.h"
#include "update/SetSlots.h"

namespace UpdateSys {

class IFixedUpdatable : public virtual IAnyUpdatable {
 public:
  // Forgets the object in every set of its pass at once, so that a pass
  // running now can never reach it after its destruction.
  ~IFixedUpdatable() override;
  // Called in the fixed pass, once per fixed simulation step, before the frame phase,
  // with the scaled delta in seconds, while registered.
  // An exception thrown here is logged and drops the object from this pass only.
  virtual void OnSystemFixedUpdate(float deltaTime) = 0;

 protected:
  IFixedUpdatable() = default;
  IFixedUpdatable(const IFixedUpdatable&) = default;
  // Assigned, an object keeps its own place in the sets.
  IFixedUpdatable& operator=(const IFixedUpdatable&) { return *this; }

 public:
  // For the field lists of the components that implement it.
  template <class V>
  void VisitFields(V& v) const {
    v("fixedSetSlots_", updateSetSlots_);
  }

 private:
  template <class>
  friend class UpdateSet;
  engine::FreshOnCopy<SetSlots> updateSetSlots_;  // where the fixed pass's sets hold it
};

}  // namespace UpdateSys
