#pragma once
// Starts the publisher's services SDK when created.

#include "engine/core/Component.h"

class VexaPluginStarter : public engine::Component {
  ENGINE_COMPONENT(VexaPluginStarter)
 protected:
  void OnCreate() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
  }
};
