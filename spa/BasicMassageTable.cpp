/*
 * Ties the look, standing point and badge of a table to its preference, using the matching entry
 * in visualisationSettings. Creation empties the table and shows the matching models; the start
 * step then takes a badge from the pool and places it at iconPoint. The stored visitor drives the
 * massagist's animation and decides whether a tap selects the table. Disabling ends the pulse and
 * returns the badge.
 */
#include "spa/BasicMassageTable.h"

#include <string>

#include "engine/log/Log.h"
#include "engine/text/Translations.h"
#include "engine/tween/Tweens.h"
#include "engine/input/HoverLabel.h"
#include "engine/ui/UIImage.h"
#include "indicators/TopIconsRoot.h"
#include "profile/PlayerSettings.h"
#include "spa/AnimatorParameters.h"
#include "spa/BasicVisitor.h"
#include "spa/Selection.h"
#include "spa/TreatmentWords.h"

using namespace Indicators;

namespace Spa {

void BasicMassageTable::OnCreate() {
  BasicPlace::OnCreate();
  // Set and Visualize are virtual, so this runs the overrides below, not the random model choice
  // of the base.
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
  // Must come before the release, or the running tween would go on changing a badge that already
  // belongs to someone else.
  pulse_.Complete();
  if (bigIcon) {
    if (TopIconsRoot* root = TopIconsRoot::Instance()) root->Release(bigIcon.Get());
    bigIcon = nullptr;
  }
}

void BasicMassageTable::Visualize() {
  if (auto* label = sceneObject()->GetComponent<engine::HoverLabel>()) {
    label->text = engine::Tr(TreatmentWords::ForTable(preference));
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
  // Shown only after the loop has hidden every entry: if two entries share a model, showing it
  // inside the loop could be undone by the later one.
  if (chosen->Table) chosen->Table->SetActive(true);
  if (chosen->Massagist) chosen->Massagist->SetActive(true);
  modelRenderer = chosen->Table ? chosen->Table->GetComponentInChildren<engine::MeshRenderer>(true) : nullptr;
}

void BasicMassageTable::Set(BasicVisitor* newVisitor) { visitor = newVisitor; }

engine::SceneObject* BasicMassageTable::GetDestination() const {
  for (const TableVisualisationSetting& setting : visualisationSettings) {
    if (setting.Preference == preference) {
      if (setting.DestinationPoint) return setting.DestinationPoint.Get();
      // A matching entry without a point ends the search, and the place's own point is used.
      break;
    }
  }
  return destinationPoint.Get();
}

engine::Animator* BasicMassageTable::ModelAnimator() {
  // The cached animator may belong to a massagist that Visualize has since hidden. It then fails
  // this test, and the search, limited to active objects, finds the one now shown.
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
  engine::SceneObject* badge = bigIcon->sceneObject();
  pulse_.Kill();  // the new pulse starts from wherever the old one was
  if (Profile::PlayerSettings::ReducedMotion()) {
    // The fade leaves the scale alone, so a badge killed at 1.3 would stay that size. The other
    // branch restores the alpha for the same reason, as scaling does not touch it.
    badge->localScale = glm::vec3(1.0f);  // a pulse cut short by the switch
    engine::UIImage* icon = bigIcon->image.Get();
    if (icon == nullptr) return;
    pulse_ = engine::Tweens::Sequence()
                 .Append(engine::Tweens::Fade(icon, 0.4f, 0.25f))
                 .Append(engine::Tweens::Fade(icon, 1.0f, 0.25f));
    return;
  }
  if (engine::UIImage* icon = bigIcon->image.Get()) icon->color.a = 1.0f;  // a dim cut short by the switch
  pulse_ = engine::Tweens::Sequence()
               .Append(engine::Tweens::Scale(badge, 1.5f, 0.25f))
               .Append(engine::Tweens::Scale(badge, 1.0f, 0.25f));
}

void BasicMassageTable::OnTap() {
  if (!visitor) Selection::Set(this);
}

}  // namespace Spa
