#pragma once
// The waiting seats of a level.

#include "engine/world/InstanceSlot.h"
#include "spa/BasePlaceManager.h"

namespace Spa {

class Seats : public BasePlaceManager {
  ENGINE_COMPONENT(Seats)
 public:
  // The manager of the level that was set up last.
  static Seats* Instance() { return _instance.Get(); }
  // Runs the creation steps again.
  void ReStart() { OnCreate(); }

 protected:
  void OnCreate() override {
    _instance.Set(this);
    BasePlaceManager::OnCreate();
  }

 private:
  static constexpr engine::InstanceSlot<Seats> _instance{};
};

}  // namespace Spa
