#pragma once
// The settings panel's text size row: 100%, 125%, 150% in turn at each press,
// kept in the settings file; every screen text follows at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace Content {

class TextSizeRow : public engine::Component {
  ENGINE_COMPONENT(TextSizeRow)
 public:
  engine::Handle<engine::UIButton> _button;   // authored
  engine::Handle<engine::UIText> _valueText;  // authored; "125%" in the language's way

 protected:
  // Shows the current size, listens to the button and to a language switch.
  void OnCreate() override;

 private:
  void Next();
  void ShowCurrent();

  engine::ReleaseList _subscriptions;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_button", _button);
    v("_valueText", _valueText);
    v("_subscriptions", _subscriptions);
  }
};

}  // namespace Content
