#pragma once
// Every frame while enabled logs "Parent of (NAME): PARENT", the parent
// object's name or "null" for a top-level object.

#include <string>

#include "engine/core/Component.h"
#include "engine/routine/Routine.h"

namespace Utility::DebugScripts {

class DebugParent : public engine::Component {
  ENGINE_COMPONENT(DebugParent)
 public:
  // The line this frame logs.
  std::string Describe() const;

 protected:
  void OnEnable() override;

 private:
  engine::Routine Report();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Utility::DebugScripts
