#pragma once
// A marker for the point where leaving visitors are out of the camera's view.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "utility/SingleInstance.h"

namespace Spa {

// Instance(): the marker created last.
class ExitPoint : public engine::Component, public Utility::SingleInstance<ExitPoint> {
  ENGINE_COMPONENT(ExitPoint)
 public:
  // Its first child object, or nullptr.
  engine::SceneObject* GetOutOfCamera() const;

 protected:
  void OnCreate() override { RegisterInstance(); }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Spa
