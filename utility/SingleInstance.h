#pragma once
// The single-instance registration of a service component that registers
// itself: the one created (or restarted) last is the instance, until it is
// destroyed. Mixed into the component beside its base, so place managers and
// plain components share it:
//
//   class Seats : public BasePlaceManager, public Utility::SingleInstance<Seats> {
//     void OnCreate() override { RegisterInstance(); ... }
//   };
//   Seats* seats = Seats::Instance();
//
// The registration lives in the current world (engine::InstanceSlot): none
// before the first registration, none once that object is destroyed, and
// never shared between worlds.

#include "engine/core/InstanceSlot.h"

namespace Utility {

template <class T>
class SingleInstance {
 public:
  // The instance registered last, or nullptr.
  static T* Instance() { return _instance.Get(); }

 protected:
  // Makes this object the instance.
  void RegisterInstance() { _instance.Set(static_cast<T*>(this)); }

  static constexpr engine::InstanceSlot<T> _instance{};
};

}  // namespace Utility
