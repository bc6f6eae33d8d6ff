#pragma once
// The marker every update interface shares, so one object can be registered
// for all the passes it takes part in (UpdateSystemExt::StartAllUpdates).

namespace UpdateSys {

class IAnyUpdatable {
 public:
  virtual ~IAnyUpdatable() = default;

 protected:
  IAnyUpdatable() = default;
  IAnyUpdatable(const IAnyUpdatable&) = default;
  IAnyUpdatable& operator=(const IAnyUpdatable&) = default;
};

}  // namespace UpdateSys
