#pragma once
// A navigation check: the navigation agent on this object keeps heading for
// wherever `target` is now.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace Debug {

class NavTest : public engine::Component {
  ENGINE_COMPONENT(NavTest)
 public:
  engine::Handle<engine::SceneObject> target;  // authored; nothing happens while empty

  NavTest() = default;

 protected:
  // Every frame from now on, until disabled: destination = target's position.
  void OnEnable() override;

 private:
  engine::Routine Follow();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("target", target);
  }
};

}  // namespace Debug
