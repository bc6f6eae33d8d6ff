#include "spa/BasicMassageTable.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/reactive/Subject.h"
#include "engine/runtime/Time.h"
#include "engine/ui/HoverLabel.h"
#include "indicators/TopIconsRoot.h"
#include "spa/AnimatorParameters.h"
#include "spa/BasicVisitor.h"
#include "spa/Selection.h"
#include "spa/TreatmentWords.h"
#include "utility/Tween.h"
#include "utility/mathx.h"

using namespace Indicators;

namespace Spa {

void BasicMassageTable::OnCreate() {
  BasicPlace::OnCreate();
  StartRoutines();
}

void BasicMassageTable::OnStart() {
  if (!bigIcon) {
    if (TopIconsRoot* root = TopIconsRoot::Instance()) bigIcon = root->GetBigIcon();
  }
  if (bigIcon) {
    bigIcon->Set(preference);
    if (iconPoint) bigIcon->Set(iconPoint->GetPosition());
  }
  if (iconPoint) iconPoint->SetActive(false);
}

void BasicMassageTable::OnDisable() {
  if (bigIcon) {
    if (TopIconsRoot* root = TopIconsRoot::Instance()) root->Release(bigIcon.Get());
    bigIcon = nullptr;
  }
}

void BasicMassageTable::Visualize() {
  if (auto* label = sceneObject()->GetComponent<engine::HoverLabel>()) {
    label->text = TreatmentWords::ForTable(preference);
  }
  const TableVisualisationSetting* chosen = nullptr;
  for (const TableVisualisationSetting& setting : visualisationSettings) {
    if (setting.Table) setting.Table->SetActive(false);
    if (setting.Massagist) setting.Massagist->SetActive(false);
    if (setting.Preference == preference) chosen = &setting;  // the last match wins
  }
  if (chosen == nullptr) {
    engine::Log::Error("No visualisation for " + std::string(ToString(preference)) + " on " +
                           std::string(GetName()),
                       this);
    return;
  }
  if (chosen->Table) chosen->Table->SetActive(true);
  if (chosen->Massagist) chosen->Massagist->SetActive(true);
  modelRenderer = chosen->Table ? chosen->Table->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

void BasicMassageTable::Set(BasicVisitor* newVisitor) { visitor = newVisitor; }

engine::SceneObject* BasicMassageTable::GetDestination() const {
  for (const TableVisualisationSetting& setting : visualisationSettings) {
    if (setting.Preference == preference) {
      if (setting.DestinationPoint) return setting.DestinationPoint.Get();
      break;
    }
  }
  return destinationPoint.Get();
}

engine::Animator* BasicMassageTable::ModelAnimator() {
  if (_animator && _animator->sceneObject()->activeInHierarchy()) return _animator.Get();
  _animator = sceneObject()->GetComponentInChildren<engine::Animator>(false);
  return _animator.Get();
}

void BasicMassageTable::Animate() {
  if (engine::Animator* a = ModelAnimator()) a->SetBool(AnimatorParameters::Massage, static_cast<bool>(visitor));
}

void BasicMassageTable::StopAnimate() {
  if (engine::Animator* a = ModelAnimator()) a->SetBool(AnimatorParameters::Massage, false);
}

void BasicMassageTable::AnimateIcon() {
  if (!bigIcon) return;
  StopRoutine(pulse_);
  pulse_ = StartRoutine(PulseIcon());
}

engine::Routine BasicMassageTable::PulseIcon() {
  constexpr float kDuration = 0.5f;  // up to 1.5 in the first half, back to 1 in the second
  engine::Subject<float> progress;
  engine::Subscription scaling = progress.Subscribe([this](float p) {
    BigIconBadge* badge = bigIcon.Get();
    if (badge == nullptr) return;
    // The last regular progress may pass 1; the final 1 lands on the rest size.
    p = Utility::mathx::Clamp01(p);
    const float k = p < 0.5f ? 2.0f * p : 2.0f - 2.0f * p;  // 0 -> 1 -> 0
    badge->sceneObject()->localScale = glm::vec3(1.0f + 0.5f * k);
  });
  co_await Utility::Tween::TweenFromToRoutine(kDuration, progress);
}

void BasicMassageTable::OnTap() {
  if (!visitor) Selection::Set(this);
}

}  // namespace Spa
