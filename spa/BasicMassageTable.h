#pragma once
// A massage table offering one kind of treatment. It shows the model and the
// massagist of its preference, floats a preference badge while enabled, and
// offers itself to the selection when tapped while free.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/tween/Tween.h"
#include "indicators/BigIconBadge.h"
#include "spa/BasicPlace.h"
#include "data/IconsInfo.h"

namespace Spa {

class BasicMassageTable : public BasicPlace {
  ENGINE_COMPONENT(BasicMassageTable)
 public:
  struct TableVisualisationSetting {
    Treatment::IconsInfo::EPreference Preference = Treatment::IconsInfo::EPreference::None;
    engine::Handle<engine::SceneObject> Table;             // table model for that preference
    engine::Handle<engine::SceneObject> Massagist;         // massagist model
    engine::Handle<engine::SceneObject> DestinationPoint;  // standing point used instead of the place's own
    bool operator==(const TableVisualisationSetting&) const = default;
  };

  std::vector<TableVisualisationSetting> visualisationSettings;  // one per authorable preference
  Treatment::IconsInfo::EPreference preference = Treatment::IconsInfo::EPreference::None;
  engine::Handle<engine::SceneObject> iconPoint;  // where the big badge floats; hidden at start
  // Held while enabled, from the pool; a clone takes its own when enabled
  // (a copied one would go back to the pool when the clone is disabled).
  engine::FreshOnCopy<engine::Handle<Indicators::BigIconBadge>> bigIcon;

  Treatment::IconsInfo::EPreference Preference() const { return preference; }
  bool IsPerk() const { return preference != Treatment::IconsInfo::EPreference::None; }

  // Shows exactly the model and massagist of the table's preference.
  void Visualize() override;
  void Set(BasicVisitor* newVisitor) override;
  // The setting's own standing point for this preference, if any.
  engine::SceneObject* GetDestination() const override;
  // AnimatorParameters::Massage on the massagist's animator = whether a visitor is stored.
  void Animate();
  void StopAnimate();
  // The badge pulses: scale 1.5 in 0.25 s, then back to 1 in 0.25 s (one
  // tween sequence, default ease). A new pulse replaces a running one.
  // With reduced motion the badge keeps its size and its icon fades to 40%
  // and back over the same half second instead.
  void AnimateIcon();
  // The cached animator if still active, else the first active one below.
  engine::Animator* ModelAnimator();
  // A tap on a free table chooses it; an occupied table ignores taps.
  void OnTap() override;

 protected:
  // The base hook, then StartRoutines().
  void OnCreate() override;
  // Once, when the table is first active: takes and places its badge.
  void OnStart() override;
  // Gives the badge back to the pool, its pulse finished first, so that the
  // badge's next user gets it at scale 1, not in the middle of a pulse.
  void OnDisable() override;

 private:
  engine::Handle<engine::Animator> _animator;
  engine::Tween pulse_;  // the badge's pulse while it runs

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    BasicPlace::VisitFields(v);
    v("visualisationSettings", visualisationSettings);
    v("preference", preference);
    v("iconPoint", iconPoint);
    v("bigIcon", bigIcon);
    v("_animator", _animator);
    v("pulse_", pulse_);
  }
};

}  // namespace Spa
