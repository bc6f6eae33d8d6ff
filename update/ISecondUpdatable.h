#pragma once
// Implemented by objects that want the UpdateSystem's second pass.

#include "engine/core/FreshOnCopy.h"
#include "update/IAnyUpdatable.h"
#include "update/SetSlots.h"

namespace UpdateSys {

class ISecondUpdatable : public virtual IAnyUpdatable {
 public:
  // Forgets the object in every set of its pass at once, so that a pass
  // running now can never reach it after its destruction.
  ~ISecondUpdatable() override;
  // Called in the second pass, a second sweep right after the frame pass with the same delta,
  // with the scaled delta in seconds, while registered.
  // An exception thrown here is logged and drops the object from this pass only.
  virtual void OnSystemSecondUpdate(float deltaTime) = 0;

 protected:
  ISecondUpdatable() = default;
  ISecondUpdatable(const ISecondUpdatable&) = default;
  // Assigned, an object keeps its own place in the sets.
  ISecondUpdatable& operator=(const ISecondUpdatable&) { return *this; }

 public:
  // For the field lists of the components that implement it.
  template <class V>
  void VisitFields(V& v) const {
    v("secondSetSlots_", updateSetSlots_);
  }

 private:
  template <class>
  friend class UpdateSet;
  engine::FreshOnCopy<SetSlots> updateSetSlots_;  // where the second pass's sets hold it
};

}  // namespace UpdateSys
