#pragma once
// Logs "Object NAME enabled" each time its object's component is enabled.

#include "engine/core/Component.h"

namespace Utility::DebugScripts {

class DebugEnabled : public engine::Component {
  ENGINE_COMPONENT(DebugEnabled)
 protected:
  void OnEnable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Utility::DebugScripts
