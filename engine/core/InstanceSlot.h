#pragma once
// The single-instance slot behind a component's `Instance()`: which object
// of its kind registered itself last, in the current world. It holds a weak
// handle, so a destroyed instance reads as none.
//
//   static constexpr engine::InstanceSlot<Selection> _instance{};
//   static Selection* Instance() { return _instance.Get(); }
//   void OnCreate() override { _instance.Set(this); }

#include "engine/core/Handle.h"
#include "engine/world/World.h"

namespace engine {

template <class T>
class InstanceSlot {
 public:
  constexpr InstanceSlot() noexcept = default;

  // The registered instance, or nullptr (none yet, destroyed, or no world).
  T* Get() const {
    const Holder* holder = World::FindInCurrent<Holder>();
    return holder != nullptr ? holder->handle.Get() : nullptr;
  }

  // Registers `instance` (nullptr: none) in the current world.
  void Set(T* instance) const { World::Current().Get<Holder>().handle = instance; }

 private:
  struct Holder {
    Handle<T> handle;
  };
};

}  // namespace engine
