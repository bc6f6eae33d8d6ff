#pragma once
// A thin wrapper over a world-space button and its label.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIText.h"

namespace Indicators {

class Base3DButton : public engine::Component {
  ENGINE_COMPONENT(Base3DButton)
 public:
  engine::Handle<engine::UIButton> button;
  engine::Handle<engine::UIText> text;

  // Replaces every click listener with this one.
  void SetAction(std::function<void()> onUnlockButton);
  void SetInteractable(bool value);
  void SetText(const std::string& value);

 protected:
  // Like the authoring tools: the first button among the children.
  void OnCreate() override {
    if (!button) button = sceneObject()->GetComponentInChildren<engine::UIButton>(true);
  }

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("button", button);
    v("text", text);
  }
};

}  // namespace Indicators
