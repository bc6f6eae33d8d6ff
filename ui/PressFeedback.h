#pragma once
// Makes a button visibly press: each click squeezes `face` (the button's own
// object when unset) a little and lets it spring back. Only clicks that run
// (an interactable button) press it. With reduced motion the face keeps its
// size and its picture dims and comes back over the same time instead.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace UI::Buttons {

class PressFeedback : public engine::Component {
  ENGINE_COMPONENT(PressFeedback)
 public:
  engine::Handle<engine::SceneObject> face;  // authored; scaled by the press
  float pressedScale = 0.88f;                // authored; the squeeze
  float duration = 0.16f;                    // authored; down and back, seconds

  // Plays the press now (the click listener calls it).
  void Press();

 protected:
  // Listens to the UIButton on the same object, if there is one.
  void OnCreate() override;

 private:
  engine::Tween _press;  // the press playing, if any
  engine::FreshOnCopy<bool> _dimmed;  // the last press dimmed the picture (reduced motion)
  engine::FreshOnCopy<float, 1> _restAlpha;  // the picture's alpha before that press

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("face", face);
    v("pressedScale", pressedScale);
    v("duration", duration);
    v("_press", _press);
    v("_dimmed", _dimmed);
    v("_restAlpha", _restAlpha);
  }
};

}  // namespace UI::Buttons
