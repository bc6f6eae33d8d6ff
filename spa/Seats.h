#pragma once
// The waiting seats of a level.

#include "spa/BasePlaceManager.h"
#include "utility/SingleInstance.h"

namespace Spa {

// Instance(): the manager of the level that was set up last.
class Seats : public BasePlaceManager, public Utility::SingleInstance<Seats> {
  ENGINE_COMPONENT(Seats)
 public:
  // Runs the creation steps again.
  void ReStart() { OnCreate(); }

 protected:
  void OnCreate() override {
    RegisterInstance();
    BasePlaceManager::OnCreate();
  }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    BasePlaceManager::VisitFields(v);
  }
};

}  // namespace Spa
