#pragma once
// The spa's customer. Called by a free seat, it walks there and waits with
// limited patience; sent to a table it walks there, pays on arrival, is
// treated for 18 s and walks out; left alone too long it walks back to the
// spawn point unpaid. At the end of either walk it goes back to the recycle
// queue. Phases follow from the running routine, `place` and `interactable`.
// Its model's animator tells the renderer how to pose it: "walk" and
// "walk_speed", "seated" on its waiting seat, "laying" (or "sitting", on a
// feet table) on a table. Its hover label names its wish.

#include <cstdint>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ITapHandler.h"
#include "engine/nav/NavigationAgent.h"
#include "engine/reactive/WorldSubject.h"
#include "indicators/TopIcons.h"
#include "pooling/IGenericPoolElement.h"
#include "data/IconsInfo.h"

namespace Spa {

class BasicPlace;
class BasicMassageTable;

class BasicVisitor : public Pooling::IGenericPoolElement, public engine::ITapHandler {
  ENGINE_COMPONENT(BasicVisitor)
 public:
  using Callback = void (BasicVisitor::*)();

  // Every visitor's payment (its reward) and unpaid departure, for observers
  // such as the run report; the game itself does not listen.
  static constexpr engine::WorldSubject<std::int64_t, struct VisitorPaidStream> Paid{};
  static constexpr engine::WorldSubject<void, struct VisitorLeftUnpaidStream> LeftUnpaid{};

  float walkingSpeed = 2.0f;                 // straight moves, and the animator's WalkSpeed
  Treatment::IconsInfo::EPreference preference = Treatment::IconsInfo::EPreference::None;  // drawn anew by GenerateReward
  std::int64_t MinReward = 44;               // base reward bounds, both included
  std::int64_t MaxReward = 66;
  std::vector<engine::Handle<engine::SceneObject>> baseVisualisationList;  // alternative models
  engine::Handle<engine::NavigationAgent> agent;  // on the same object
  // Its visit, fresh in a clone: a clone is a visitor no seat has taken in
  // yet, like a new copy from the queue's pool. Its routines do not come
  // along, so a copied place would be held without ever being walked to or
  // freed (and freed under the original on the clone's exit); a copied
  // indicator would go back to the pool under the original's feet.
  engine::FreshOnCopy<engine::Handle<BasicPlace>> place;      // the place it occupies or walks to
  engine::FreshOnCopy<engine::Handle<BasicPlace>> lastPlace;  // the place it held before `place`
  engine::RoutineHandle waitingRoutine;      // the running WaitForComplete
  engine::FreshOnCopy<std::int64_t> reward;  // what it pays
  engine::FreshOnCopy<engine::Handle<Indicators::TopIcons>> topIcons;  // its indicator, from the pool
  engine::FreshOnCopy<bool, true> interactable;  // false while it walks

  Treatment::IconsInfo::EPreference Preference() const { return preference; }
  bool IsPreference() const { return preference != Treatment::IconsInfo::EPreference::None; }
  bool IsInteractable() const { return interactable; }
  // The cached animator if still active, else the first active one below.
  engine::Animator* ModelAnimator();

  // Prepares a new or recycled visitor: indicator, activation, reward, model.
  void ReStart();
  // Draws the base reward and the preference and computes `reward`.
  void GenerateReward();
  // With two or more entries one is activated at random, the others hidden.
  void RandomSelectModel(const std::vector<engine::Handle<engine::SceneObject>>& list);
  // Un-highlights and remembers the current place as lastPlace, then moves on.
  void Set(BasicPlace* newPlace);
  // Walks to the seat in `place`, then waits 5 s + a 7 s countdown.
  void GoToSeatAuto();
  // Walks to the table in `place`, then settles, pays and is treated.
  void GoToTableAuto();
  // Stops the patience countdown (or treatment timer), if any.
  void StopWaiting();
  // Credits the reward to the balance.
  void Pay();
  void PayAndExit();
  void ExitWithoutPay();
  // Frees its place, leaves the selection and walks out (paid: to the exit;
  // unpaid: back to the spawn point).
  void Exit(bool done);
  // Back into the recycle queue (deactivates the visitor).
  void PutToQueue();
  // A tap on a visitor that is not walking and not on a table selects it.
  void OnTap() override;

  // Nothing: the seat that called it places and activates it (ReStart).
  void Commission() override {}
  // If handed out: deactivated and back into the queue's pool of fresh ones.
  void Decommission() override;

 protected:
  // Gives the indicator back to the pool.
  void OnDisable() override;

 private:
  engine::Routine SeatRoute();
  engine::Routine TableRoute(engine::Handle<BasicMassageTable> table);
  engine::Routine GoToPlace(BasicPlace* newPlace);
  engine::Routine GoToPoint(engine::Handle<engine::SceneObject> destination, bool move);
  engine::Routine GoToExit(engine::Handle<engine::SceneObject> destination, Callback onComplete);
  // `onPatience`: the wait is the seat's patience, which stands still while
  // PatienceHold holds it; a treatment's wait always runs.
  engine::Routine WaitForComplete(float seconds, float secondsPriorTimer, Callback onComplete, bool onPatience);
  void PlaceIndicator();
  void StartTreatment(BasicMassageTable* table);

  engine::FreshOnCopy<engine::Handle<engine::Animator>> _animator;  // a cache, found again when empty

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    v("walkingSpeed", walkingSpeed);
    v("preference", preference);
    v("MinReward", MinReward);
    v("MaxReward", MaxReward);
    v("baseVisualisationList", baseVisualisationList);
    v("agent", agent);
    v("place", place);
    v("lastPlace", lastPlace);
    v("waitingRoutine", waitingRoutine);
    v("reward", reward);
    v("topIcons", topIcons);
    v("interactable", interactable);
    v("_animator", _animator);
  }
};

}  // namespace Spa
