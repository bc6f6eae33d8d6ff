#pragma once
// Implemented by objects that want the UpdateSystem's late pass.

#include "update/IAnyUpdatable.h"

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
  ILateUpdatable& operator=(const ILateUpdatable&) = default;
};

}  // namespace UpdateSys
