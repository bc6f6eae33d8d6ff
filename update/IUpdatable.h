#pragma once
// Implemented by objects that want the UpdateSystem's frame pass.

#include "engine/core/FreshOnCopy.h"
#include "update/IAnyUpdatable.h"
#include "update/SetSlots.h"

namespace UpdateSys {

class IUpdatable : public virtual IAnyUpdatable {
 public:
  // Forgets the object in every set of its pass at once, so that a pass
  // running now can never reach it after its destruction.
  ~IUpdatable() override;
  // Called in the frame pass, once per rendered frame in the frame phase, before the second pass,
  // with the scaled delta in seconds, while registered.
  // An exception thrown here is logged and drops the object from this pass only.
  virtual void OnSystemUpdate(float deltaTime) = 0;

 protected:
  IUpdatable() = default;
  IUpdatable(const IUpdatable&) = default;
  // Assigned, an object keeps its own place in the sets.
  IUpdatable& operator=(const IUpdatable&) { return *this; }

 public:
  // For the field lists of the components that implement it.
  template <class V>
  void VisitFields(V& v) const {
    v("frameSetSlots_", updateSetSlots_);
  }

 private:
  template <class>
  friend class UpdateSet;
  engine::FreshOnCopy<SetSlots> updateSetSlots_;  // where the frame pass's sets hold it
};

}  // namespace UpdateSys
