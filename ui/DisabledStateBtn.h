#pragma once
// A switch of the settings panel (sound, vibration). It keeps no state of its
// own: the panel sets it from the profile's flag, and `_offState` is shown
// exactly while the feature is off.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"

namespace UI::Buttons {

class DisabledStateBtn : public engine::Component {
  ENGINE_COMPONENT(DisabledStateBtn)
 public:
  engine::Handle<engine::SceneObject> _offState;  // authored; the off overlay
  engine::Handle<engine::UIButton> _button;       // authored; the tap target (this object's when unset)

  // The switch's tap target, for click listeners; null when there is none.
  engine::UIButton* OnClick() const;

  // true: the feature is on (overlay hidden); false: off (overlay shown).
  void SetState(bool state);
  bool State() const { return _state; }

 private:
  bool _state = true;  // as last set, for queries only

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_offState", _offState);
    v("_button", _button);
    v("_state", _state);
  }
};

}  // namespace UI::Buttons
