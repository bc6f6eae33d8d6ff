#pragma once
// A member that belongs to one object's run, not to what it was authored
// with: a copy (a clone of the object) starts from a fresh default value,
// and assigning leaves the target's own value alone. For subjects, release
// lists, registry slots and caches inside copyable components, so their
// copy constructors can stay defaulted.
//
//   engine::FreshOnCopy<engine::Subject<int>> changed;   // a clone gets no listeners
//   changed->OnNext(3);

#include <utility>

namespace engine {

template <class T>
class FreshOnCopy {
 public:
  FreshOnCopy() = default;
  FreshOnCopy(const FreshOnCopy&) {}
  FreshOnCopy& operator=(const FreshOnCopy&) { return *this; }

  T& operator*() { return value_; }
  const T& operator*() const { return value_; }
  T* operator->() { return &value_; }
  const T* operator->() const { return &value_; }

 private:
  T value_{};
};

}  // namespace engine
