/*
 * Answers each button click with a short tween: the face squeezes and springs back, or under
 * reduced motion its picture dims and recovers.
 */
#include "ui/PressFeedback.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIImage.h"
#include "profile/PlayerSettings.h"

namespace UI::Buttons {

void PressFeedback::OnCreate() {
  if (auto* button = sceneObject()->GetComponent<engine::UIButton>()) button->AddListener([this] { Press(); });
}

void PressFeedback::Press() {
  engine::SceneObject* target = face ? face.Get() : sceneObject();
  // A press during a press starts again from the rest size, so fast taps
  // never shrink the face step by step.
  _press.Kill();
  target->localScale = glm::vec3(1.0f);
  auto* picture = target->GetComponent<engine::UIImage>();
  // Only a reduced-motion press sets `_dimmed`, so an alpha this class never touched is left
  // alone.
  if (picture != nullptr && _dimmed) picture->color.a = _restAlpha;
  _dimmed = false;
  if (Profile::PlayerSettings::ReducedMotion()) {
    if (picture == nullptr) return;
    _dimmed = true;
    // Read after the restore above: with a rest alpha of 1, a tap landing mid-dim at 0.8 still
    // records 1.
    _restAlpha = picture->color.a;
    _press = engine::Tweens::Sequence()
                 .Append(engine::Tweens::Fade(picture, _restAlpha * 0.75f, duration * 0.35f))
                 .Append(engine::Tweens::Fade(picture, _restAlpha, duration * 0.65f));
    return;
  }
  // With the default 0.16 s, about 0.056 s down and 0.104 s back.
  _press = engine::Tweens::Sequence()
               .Append(engine::Tweens::Scale(target, pressedScale, duration * 0.35f).SetEase(engine::Ease::OutQuad))
               .Append(engine::Tweens::Scale(target, 1.0f, duration * 0.65f).SetEase(engine::Ease::OutBack));
}

}  // namespace UI::Buttons
