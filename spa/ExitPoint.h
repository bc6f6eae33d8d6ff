#pragma once
// A marker for the point where leaving visitors are out of the camera's view.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/world/InstanceSlot.h"

namespace Spa {

class ExitPoint : public engine::Component {
  ENGINE_COMPONENT(ExitPoint)
 public:
  static ExitPoint* Instance() { return _instance.Get(); }
  // Its first child object, or nullptr.
  engine::SceneObject* GetOutOfCamera() const;

 protected:
  void OnCreate() override { _instance.Set(this); }

 private:
  static constexpr engine::InstanceSlot<ExitPoint> _instance{};
};

}  // namespace Spa
