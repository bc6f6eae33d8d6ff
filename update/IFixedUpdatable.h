#pragma once
// Implemented by objects that want the UpdateSystem's fixed pass.

#include "update/IAnyUpdatable.h"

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
  IFixedUpdatable& operator=(const IFixedUpdatable&) = default;
};

}  // namespace UpdateSys
