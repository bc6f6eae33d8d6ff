#pragma once
// The on-screen debug button that fails the level: one failure per generated
// level. With the level-progress button it is the only raiser of LevelFailed.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/ui/UIButton.h"
#include "utility/SingleInstance.h"

namespace Utility {

// Instance(): the button created last (what the console and tap scripts press).
class ForceFailLevelBtn : public engine::Component, public SingleInstance<ForceFailLevelBtn> {
  ENGINE_COMPONENT(ForceFailLevelBtn)
 public:
  engine::Handle<engine::UIButton> _button;  // authored

  ForceFailLevelBtn() = default;

  // Makes the button not interactable, then raises LevelFailed; nothing when
  // the button is not interactable.
  void OnFailLevelClick();

 protected:
  // The button waits for a generated level (LevelGenerationCompleted) and is
  // shut on LevelComplete, so a won level cannot be failed as well and the
  // button is harmless before the first level.
  void OnCreate() override;

 private:
  void SetInteractable(bool value);

  engine::ReleaseList _ltt;  // released when the button is destroyed

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_button", _button);
    v("_ltt", _ltt);
  }
};

}  // namespace Utility
