/*
 * Runs one visit from arrival to recycling as a chain of routines. A seat calls ReStart, Set and
 * GoToSeatAuto in that order, and the walk ends in a patience wait that runs out into
 * ExitWithoutPay. With a table in `place`, GoToTableAuto walks there, then StartTreatment pays and
 * starts a wait that runs out into PayAndExit. Both endings go through Exit, which frees the place
 * and walks the visitor out to PutToQueue. Set has to come before a walk, because the walks read
 * `place` and `lastPlace`.
 */
#include "spa/BasicVisitor.h"

#include <cmath>

#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/input/HoverLabel.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Translations.h"
#include "engine/world/World.h"
#include "indicators/TopIconsRoot.h"
#include "profile/PlayerProfile.h"
#include "profile/PlayerSettings.h"
#include "spa/AnimatorParameters.h"
#include "spa/BasicMassageTable.h"
#include "spa/BasicPlace.h"
#include "spa/BasicWaitingSeat.h"
#include "spa/CurrencyFeedback.h"
#include "spa/GlobalConstants.h"
#include "spa/PatienceHold.h"
#include "spa/Selection.h"
#include "spa/Tables.h"
#include "spa/TreatmentWords.h"
#include "spa/Tuning.h"
#include "spa/VisitorsQueue.h"
#include "utility/Saturating.h"
#include "utility/mathx.h"

using namespace Indicators;
using namespace Treatment;

namespace Spa {

namespace {
constexpr float kPlaceReach = 0.05f;  // how close counts as standing at a place
// Tighter than kPlaceReach because GoToExit does not snap to its goal as GoToPoint does.
constexpr float kExitReach = 0.01f;   // how close counts as out of the door
// The top of a standing visitor's head (the tallest body is 1.86 m): the
// reward and the ring go clear above it on screen, for a seated visitor too,
// so they never cover the one they belong to.
const glm::vec3 kIndicatorOffset(0.0f, 1.9f, 0.0f);

struct PreferenceBuffer {
  std::vector<IconsInfo::EPreference> items;
};

}  // namespace

// ReStart may activate another model, so a cached animator on a model now hidden is dropped and
// searched for again. Callers check for null.
engine::Animator* BasicVisitor::ModelAnimator() {
  if (_animator && _animator->sceneObject()->activeInHierarchy()) return _animator.Get();
  _animator = sceneObject()->GetComponentInChildren<engine::Animator>(false);
  return _animator.Get();
}

// The indicator is fetched first so that GenerateReward can write the wish and the amount on it.
// OnDisable gave the old one back, so a visitor that was deactivated takes a new one here.
void BasicVisitor::ReStart() {
  if (!topIcons) {
    if (TopIconsRoot* root = TopIconsRoot::Instance()) topIcons = root->GetSmallIcon();
  }
  sceneObject()->SetActive(true);
  GenerateReward();
  RandomSelectModel(baseVisualisationList);
  if (topIcons) {
    topIcons->HideTimer();
    topIcons->ShowMoney();
  }
}

void BasicVisitor::GenerateReward() {
  float drawn = engine::Random::Range(static_cast<float>(MinReward), static_cast<float>(MaxReward));
  std::int32_t baseReward = static_cast<std::int32_t>(drawn);
  preference = IconsInfo::EPreference::None;

  // The shown tables' preferences, in a buffer kept between visitors.
  std::vector<IconsInfo::EPreference>& available = engine::World::Current().Get<PreferenceBuffer>().items;
  // Drawn even when no table offers a preference; the empty list then simply leaves None.
  float r1 = engine::Random::Value();
  Tables::AvailablePreferences(available);
  if (r1 < Tables::PerkProbability() && !available.empty()) {
    preference = available[engine::Random::Range(0, static_cast<int>(available.size()))];
  }
  // The Vip draw comes last and overrides a preference picked above, so its chance does not depend
  // on which tables are shown.
  float r2 = engine::Random::Value();
  if (r2 < GlobalConstants::VipChance) preference = IconsInfo::EPreference::Vip;
  if (auto* label = sceneObject()->GetComponent<engine::HoverLabel>()) {
    label->text = engine::Tr(TreatmentWords::ForVisitor(preference));
  }

  // Both steps drop fractions: a draw of 57.9 gives base 57, and with factor 1.8 the product 102.6
  // pays 102.
  float product = GlobalConstants::PreferenceMultiplier(preference) * static_cast<float>(baseReward);
  reward = static_cast<std::int64_t>(std::trunc(product));
  if (topIcons) {
    topIcons->Set(preference);
    topIcons->Set(reward);
  }
}

void BasicVisitor::RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list) {
  // The places' rule: with fewer than two entries activation is left alone.
  BasicPlace::RandomSelectModel(list);
}

// Changes only the visitor's side; the place's own `visitor` is set by the caller. Going from seat
// to table leaves the seat in `lastPlace`. A recycled visitor has no `place`, so its next Set
// clears `lastPlace` and it does not first walk to the table of its previous visit.
void BasicVisitor::Set(BasicPlace* newPlace) {
  if (BasicPlace* current = place.Get()) {
    current->Select(false);
    lastPlace = current;
  } else {
    lastPlace = nullptr;
  }
  place = newPlace;
}

void BasicVisitor::GoToSeatAuto() { StartRoutine(SeatRoute()); }

void BasicVisitor::GoToTableAuto() {
  engine::Handle<BasicMassageTable> table(dynamic_cast<BasicMassageTable*>(place.Get()));
  StartRoutine(TableRoute(table));
}

engine::Routine BasicVisitor::SeatRoute() {
  co_await GoToPlace(place.Get());
  // Relaxed patience stretches the whole wait, the quiet part and the countdown.
  const float patience = Profile::PlayerSettings::RelaxedPatience() ? 2.0f : 1.0f;
  // Assigned only after arrival, so StopWaiting has no wait to stop during the walk. With 5 s
  // quiet and a 7 s countdown, relaxed patience gives 10 s and 14 s.
  waitingRoutine = StartRoutine(WaitForComplete(Tuning::Current().waitingDuration * patience,
                                                Tuning::Current().priorTimerDuration * patience,
                                                &BasicVisitor::ExitWithoutPay, true));
}

engine::Routine BasicVisitor::TableRoute(engine::Handle<BasicMassageTable> table) {
  co_await GoToPlace(table.Get());
  StartTreatment(table.Get());
}

// A null table skips only the table's own icon and highlight; the timer and the payment still run.
void BasicVisitor::StartTreatment(BasicMassageTable* table) {
  if (table != nullptr) {
    table->AnimateIcon();
    table->Select(false);
  }
  if (topIcons) topIcons->HideMoney();
  waitingRoutine =
      StartRoutine(WaitForComplete(Tuning::Current().massageDuration, 0.0f, &BasicVisitor::PayAndExit, false));
  Pay();
}

// Stops only the wait, not a walk. Clearing the handle makes a second call harmless.
void BasicVisitor::StopWaiting() {
  if (waitingRoutine) StopRoutine(waitingRoutine);
  waitingRoutine = {};
  // The stopped wait never reaches its own HideTimer: a ring left up would
  // ride along, frozen, on the walk to the table.
  if (topIcons) topIcons->HideTimer();
}

// The balance changes before the streams are raised, as CurrencyFeedback promises its listeners.
// The addition saturates, so a huge balance stays at its limit instead of wrapping.
void BasicVisitor::Pay() {
  Profile::PlayerProfile::SetSoftCurrency(Utility::SaturatingAdd(Profile::PlayerProfile::SoftCurrency(), reward));
  Paid.OnNext(reward);
  CurrencyFeedback::VisitorPaidAt.OnNext(VisitorPayment{sceneObject()->GetPosition(), reward});
}

// Credits nothing: StartTreatment has already called Pay. The table has to be stopped before Exit,
// which empties `place`.
void BasicVisitor::PayAndExit() {
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool(AnimatorParameters::Laying, false);
    a->SetBool(AnimatorParameters::Sitting, false);
  }
  if (auto* table = dynamic_cast<BasicMassageTable*>(place.Get())) table->StopAnimate();
  Exit(true);
  if (topIcons) {
    topIcons->HideTimer();
    topIcons->HideMoney();
  }
}

void BasicVisitor::ExitWithoutPay() {
  LeftUnpaid.OnNext();
  if (auto* table = dynamic_cast<BasicMassageTable*>(place.Get())) table->StopAnimate();
  Exit(false);
  if (topIcons) {
    topIcons->HideTimer();
    topIcons->HideMoney();
  }
}

void BasicVisitor::Exit(bool done) {
  // Frees the place while the visitor is still walking out, so a seat's pause before its next call
  // starts now. It has to precede the Set below, which forgets the place.
  if (BasicPlace* current = place.Get()) current->Set(nullptr);
  // Moves the place into `lastPlace`, where GoToExit finds the standing point to step back to.
  Set(nullptr);
  Selection::Deselect(this);
  engine::SceneObject* target = done ? VisitorsQueue::GetExitPosition() : VisitorsQueue::SpawnPoint();
  StartRoutine(GoToExit(target, &BasicVisitor::PutToQueue));
}

void BasicVisitor::PutToQueue() { VisitorsQueue::Enqueue(this); }

void BasicVisitor::Decommission() {
  if (!IsCommissioned()) return;
  sceneObject()->SetActive(false);
  ReturnToOwnPool();
}

void BasicVisitor::OnTap() {
  if (!interactable) return;
  // A visitor under treatment is interactable again after its walk, so this check is what keeps it
  // from being selected.
  if (dynamic_cast<BasicMassageTable*>(place.Get()) != nullptr) return;
  Selection::Set(this);
}

void BasicVisitor::OnDisable() {
  if (topIcons) {
    if (TopIconsRoot* root = TopIconsRoot::Instance()) root->Release(topIcons.Get());
    topIcons = nullptr;
  }
}

void BasicVisitor::PlaceIndicator() {
  if (topIcons) topIcons->SetAbove(sceneObject()->GetPosition() + kIndicatorOffset);
}

// Walks in three legs: straight from the old place to its standing point, by the agent to the new
// standing point, then straight onto the place. The agent is off during the straight legs so that
// two movers do not fight over the position.
engine::Routine BasicVisitor::GoToPlace(BasicPlace* newPlaceRaw) {
  // A handle, because the place may vanish while the routine is suspended; it is tested again
  // after the waits before the place is used.
  engine::Handle<BasicPlace> newPlace(newPlaceRaw);
  interactable = false;
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool(AnimatorParameters::Walk, true);
    a->SetFloat(AnimatorParameters::WalkSpeed, walkingSpeed);
    a->SetBool(AnimatorParameters::Laying, false);
    a->SetBool(AnimatorParameters::Sitting, false);
    a->SetBool(AnimatorParameters::Seated, false);
    a->Play(AnimatorParameters::WalkState);
  }
  if (agent) agent->SetEnabled(false);

  if (BasicPlace* previous = lastPlace.Get()) {
    co_await GoToPoint(previous->GetDestination(), true);
  }
  if (!newPlace) co_return;

  engine::SceneObject* standing = newPlace->GetDestination();
  if (agent && standing != nullptr) {
    agent->SetEnabled(true);
    agent->SetDestination(standing->GetPosition());
    if (agent->WalksStraightForWantOfAPath()) newPlace->ReportNoPath();
  }
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool(AnimatorParameters::Walk, true);
    a->Play(AnimatorParameters::WalkState);
  }
  // With `move` false this only waits for the agent to arrive, then snaps to the point.
  co_await GoToPoint(standing, false);
  if (!newPlace) co_return;

  if (agent) agent->SetEnabled(false);
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool(AnimatorParameters::Walk, false);
    if (dynamic_cast<BasicWaitingSeat*>(newPlace.Get()) != nullptr) {
      a->SetTrigger(AnimatorParameters::Sit);
    } else if (auto* table = dynamic_cast<BasicMassageTable*>(newPlace.Get())) {
      if (table->Preference() == IconsInfo::EPreference::Feet_Massage) {
        a->SetBool(AnimatorParameters::Sitting, true);
      } else {
        a->SetBool(AnimatorParameters::Laying, true);
        a->SetTrigger(AnimatorParameters::Lay);
      }
    }
  }
  if (engine::SceneObject* look = newPlace->GetLookDirection()) sceneObject()->LookAt(look->GetPosition(), true);

  // The pose was started above, so the visitor settles into it while sliding from the standing
  // point onto the place.
  co_await GoToPoint(newPlace->sceneObject(), true);

  // Set on arrival only, whereas the Sit trigger fires before the last leg.
  if (dynamic_cast<BasicWaitingSeat*>(place.Get()) != nullptr) {
    if (engine::Animator* a = ModelAnimator()) a->SetBool(AnimatorParameters::Seated, true);
  }
  if (auto* table = dynamic_cast<BasicMassageTable*>(place.Get())) table->Animate();
  interactable = true;
}

engine::Routine BasicVisitor::GoToPoint(engine::Handle<engine::SceneObject> destination, bool move) {
  engine::SceneObject* self = sceneObject();
  for (;;) {
    // Looked up again each frame, so a moving target is followed and a vanished one ends the walk.
    engine::SceneObject* target = destination.Get();
    if (target == nullptr) co_return;
    glm::vec3 goal = target->GetPosition();
    glm::vec3 here = self->GetPosition();
    if (glm::distance(here, goal) > kPlaceReach) {
      if (move) {
        // At speed 2 a frame of 0.016 s moves 0.032 units.
        self->SetPosition(Utility::mathx::MoveTowards(here, goal, engine::Time::deltaTime() * walkingSpeed));
      } else if (engine::Animator* a = ModelAnimator()) {
        a->SetBool(AnimatorParameters::Walk, true);
        a->Play(AnimatorParameters::WalkState);
      }
      PlaceIndicator();
      co_await engine::EndOfFrame();
    } else {
      self->SetPosition(goal);
      co_return;
    }
  }
}

engine::Routine BasicVisitor::GoToExit(engine::Handle<engine::SceneObject> destination, Callback onComplete) {
  interactable = false;
  if (engine::Animator* a = ModelAnimator()) {
    a->SetBool(AnimatorParameters::Walk, true);
    a->SetBool(AnimatorParameters::Sitting, false);
    a->SetBool(AnimatorParameters::Laying, false);
    a->SetBool(AnimatorParameters::Seated, false);
    a->SetFloat(AnimatorParameters::WalkSpeed, walkingSpeed);
  }
  // Up from the seat or the table the way it came, onto the standing point:
  // set off from the place itself, the walk would cut between the next
  // places and whoever sits there.
  if (BasicPlace* previous = lastPlace.Get()) co_await GoToPoint(previous->GetDestination(), true);
  if (agent && destination) {
    agent->SetEnabled(true);
    agent->SetDestination(destination->GetPosition());
  }
  // Only watches the distance; the agent does the moving.
  for (;;) {
    engine::SceneObject* target = destination.Get();
    if (target == nullptr) co_return;
    if (glm::distance(sceneObject()->GetPosition(), target->GetPosition()) > kExitReach) {
      PlaceIndicator();
      co_await engine::EndOfFrame();
    } else {
      if (agent) agent->SetEnabled(false);
      // Restored before the callback, which hands the visitor over to the queue.
      interactable = true;
      if (onComplete != nullptr) (this->*onComplete)();
      co_return;
    }
  }
}

// Runs a quiet phase, then a visible countdown, then the callback. Patience measures the quiet
// phase on PatienceHold's clock, so a hold stretches both phases.
engine::Routine BasicVisitor::WaitForComplete(float seconds, float secondsPriorTimer, Callback onComplete,
                                              bool onPatience) {
  float remaining = seconds;
  if (onPatience) {
    const double start = PatienceHold::PatienceTime();
    co_await engine::WaitUntil(
        [start, secondsPriorTimer] { return PatienceHold::PatienceTime() - start >= secondsPriorTimer; });
  } else {
    co_await engine::WaitSeconds(secondsPriorTimer);
  }
  if (topIcons) topIcons->ShowTimer();
  // The ring comes in over a visitor at rest: placed again, ring and all,
  // clear of its head and of its neighbours.
  PlaceIndicator();
  // With 3.5 s left of 7, the ring is half full and the text shows 3. A duration of zero or less
  // skips the loop, so the division never sees zero.
  while (remaining > 0.0f) {
    if (topIcons) {
      topIcons->TimerFill(remaining / seconds);
      topIcons->SetTimerText(engine::NumberFormat::Shown(static_cast<std::int32_t>(remaining)));
    }
    if (!onPatience || !PatienceHold::IsHeld()) remaining -= engine::Time::deltaTime();
    co_await engine::EndOfFrame();
  }
  if (topIcons) topIcons->HideTimer();
  // Cleared before the callback, so that a later StopWaiting does not try to stop this finished
  // routine.
  waitingRoutine = {};
  if (onComplete != nullptr) (this->*onComplete)();
}

}  // namespace Spa
