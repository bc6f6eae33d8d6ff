#pragma once
// Logs "Disabled object NAME" each time it stops being enabled and active.

#include "engine/core/Component.h"

namespace Utility::DebugScripts {

class DebugDisabled : public engine::Component {
  ENGINE_COMPONENT(DebugDisabled)
 protected:
  void OnDisable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};

}  // namespace Utility::DebugScripts
