#pragma once
// Lives in a scheduler routine's frame as its parameter, so it is destroyed
// exactly when the dispatcher destroys the routine (even one never resumed):
// it keeps the scheduler's "this cycle runs" flag true for exactly that long,
// and Init starts a cycle again only when its flag went false.

#include <utility>

namespace UpdateSys {

class CycleAliveFlag {
 public:
  explicit CycleAliveFlag(bool& flag) : flag_(&flag) { *flag_ = true; }
  CycleAliveFlag(CycleAliveFlag&& other) noexcept : flag_(std::exchange(other.flag_, nullptr)) {}
  CycleAliveFlag(const CycleAliveFlag&) = delete;
  CycleAliveFlag& operator=(const CycleAliveFlag&) = delete;
  CycleAliveFlag& operator=(CycleAliveFlag&&) = delete;
  ~CycleAliveFlag() {
    if (flag_ != nullptr) *flag_ = false;
  }

 private:
  bool* flag_;
};

}  // namespace UpdateSys
