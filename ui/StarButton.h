#pragma once
// One star of the rate-us prompt. A tap flips it and reports its index on
// the prompt's stream, which then lights every star up to the tapped one.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/Subject.h"
#include "engine/ui/UIButton.h"

namespace UI::RateUs {

class StarButton : public engine::Component {
  ENGINE_COMPONENT(StarButton)
 public:
  engine::Handle<engine::SceneObject> _enabledGO;   // authored; shown while lit
  engine::Handle<engine::SceneObject> _disabledGO;  // authored; shown while dark
  engine::Handle<engine::UIButton> _button;         // authored; the tap target

  // Sets the star's place in the prompt (from 0) and the stream it reports
  // to, which the prompt owns and outlives the star with.
  void Init(std::int32_t index, engine::Subject<std::int32_t>* onPressed);

  // Lights (true) or darkens the star; with `sendEvent` reports its index.
  void ToggleState(bool state, bool sendEvent);

  bool State() const { return _state; }
  std::int32_t Index() const { return _index; }

 protected:
  // A tap flips the star and reports it.
  void OnCreate() override;

 private:
  std::int32_t _index = 0;
  engine::Subject<std::int32_t>* _onPressed = nullptr;  // not owned
  bool _state = false;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_enabledGO", _enabledGO);
    v("_disabledGO", _disabledGO);
    v("_button", _button);
    v("_index", _index);
    v("_onPressed", _onPressed);
    v("_state", _state);
  }
};

}  // namespace UI::RateUs
