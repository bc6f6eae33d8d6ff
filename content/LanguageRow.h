#pragma once
// The settings panel's language row: shows the current language by its own
// name; each press moves to the next shipped language, keeps the choice in
// the settings file and switches the texts on screen at once.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace Content {

class LanguageRow : public engine::Component {
  ENGINE_COMPONENT(LanguageRow)
 public:
  engine::Handle<engine::UIButton> _button;  // authored
  engine::Handle<engine::UIText> _valueText;  // authored; the language's own name

  // The next language after the current one, applied and saved.
  void Next();

 protected:
  // Shows the current language and listens to the button.
  void OnCreate() override;

 private:
  void ShowCurrent();

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_button", _button);
    v("_valueText", _valueText);
  }
};

}  // namespace Content
