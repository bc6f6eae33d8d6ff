#pragma once
// A component that offers objects of the 3D world to the focus ring (the
// widgets of the UI layer need none: FocusNavigator finds every reachable
// button itself). Listed while enabled and active; the sources' candidates
// come before the buttons, sources in the order they were enabled.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/DenseRegistry.h"
#include "engine/input/FocusTarget.h"

namespace engine {

class FocusSource : public Component {
 public:
  FocusSource() = default;
  FocusSource(const FocusSource& other) = default;

  // Appends what a press may tap now, in the order Tab walks it. Called
  // once per refresh, never during a tap; must not change the hierarchy.
  virtual void CollectFocusCandidates(std::vector<FocusCandidate>& out) const = 0;

  // The enabled sources, in the order they were enabled.
  static const std::vector<FocusSource*>& Active();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Component::VisitFields(v);
    v("slot_", slot_);
  }

 private:
  RegistrySlot slot_;
};

}  // namespace engine
