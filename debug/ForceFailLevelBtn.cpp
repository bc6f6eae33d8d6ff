/*
 * Uses the button's interactable flag as its only state: hub events open and shut it, and a click
 * is accepted only while it is set.
 */
#include "debug/ForceFailLevelBtn.h"

#include "data/Hub.h"

namespace Utility {

void ForceFailLevelBtn::OnCreate() {
  RegisterInstance();
  SetInteractable(false);
  _ltt.Add(Data::Hub::LevelGenerationCompleted.Subscribe([this](const Data::Levels::LevelMetaData&) {
    SetInteractable(true);
  }));
  _ltt.Add(Data::Hub::LevelComplete.Subscribe([this] { SetInteractable(false); }));
  if (engine::UIButton* button = _button.Get()) {
    const engine::Handle<ForceFailLevelBtn> self(this);
    button->AddListener([self] {
      if (ForceFailLevelBtn* owner = self.Get()) owner->OnFailLevelClick();
    });
  }
}

void ForceFailLevelBtn::SetInteractable(bool value) {
  if (engine::UIButton* button = _button.Get()) button->interactable = value;
}

void ForceFailLevelBtn::OnFailLevelClick() {
  engine::UIButton* button = _button.Get();
  if (button == nullptr || !button->interactable) return;
  // Cleared before the raise, which is synchronous: a listener that generates a level at once sets
  // it again, and clearing afterwards would undo that.
  button->interactable = false;
  SignalExt::Fire(Data::Hub::LevelFailed);
}

}  // namespace Utility
