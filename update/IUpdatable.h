#pragma once
// Implemented by objects that want the UpdateSystem's frame pass.

#include "update/IAnyUpdatable.h"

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
  IUpdatable& operator=(const IUpdatable&) = default;
};

}  // namespace UpdateSys
