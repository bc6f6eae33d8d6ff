#pragma once
// Keeps its object turned the way the main camera looks, at the end of every
// frame while the object is active.

#include "engine/core/Component.h"

namespace Indicators {

class BannerRotation : public engine::Component {
  ENGINE_COMPONENT(BannerRotation)
 protected:
  void OnEnable() override { StartRoutine(FaceCamera()); }
  void OnDisable() override { StopAllRoutines(); }

 private:
  engine::Routine FaceCamera();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Indicators
