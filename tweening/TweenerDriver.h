#pragma once
// The frame pass of a world's running tweeners: one entry in the update
// scheduler's frame pass for all of them (made on first use, registered only
// while something runs), walking dense arrays instead of paying a scheduler
// entry and a virtual call per tweener. Scalers, the member that runs by the
// hundred (badges, coins), are walked as plain legs with their easing inline;
// every other member is called through its OnSystemUpdate.
//
// Promises, as a tweener sees them (the scheduler's own):
// - Enlist takes effect at the start of the next frame pass: a tweener
//   started during a pass (from another tweener's event or from any other
//   frame-pass object) has its first update in the next one. Enlisting an
//   enlisted tweener changes nothing.
// - Dismiss takes effect at once: a tweener stopped during a pass is not
//   updated again, not even later in the same pass. The last of Enlist and
//   Dismiss wins.
// - An update that throws is logged with "[Update] Unhandled ex:: " and the
//   tweener is dropped from the pass; it still reads as in the pass to
//   itself, as with the scheduler.
// - A scaler's cached target is checked against its handle whenever
//   something in the scene was destroyed since the last check, before its
//   next update; a target that is gone fails that update as above.
// - Once the arrays have grown to the most tweeners that ran at once,
//   starting, running and stopping allocate nothing.
//
// Main thread only; belongs to its world (engine::World::Get).

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/container/WalkSafeList.h"
#include "update/IUpdatable.h"

namespace engine {
class SceneObject;
}

namespace Tweening {

class ABScaler;
class ABTweener;

// A scaler's running leg: what its update reads each frame, packed, so the
// walk streams through the legs and touches the target's scale and nothing
// else. The rest of a leg (its type, loop flag, whether it is instant) stays
// with the scaler, which reads it only off the common path.
struct ScalerLeg {
  engine::SceneObject* target = nullptr;  // the leg's target while its handle vouches for it
  glm::vec3 start{0.0f};                  // start of a timed leg
  glm::vec3 dest{0.0f};                   // scale being approached
  float delayTimer = 0.0f;  // seconds of delay left; below 0, minus the seconds the leg has moved (not kept by Towards)
  float rate = 0.0f;        // 1 / duration for the timed types, the speed for MoveTowards
  float sqrTolerance = 0.0f;  // never below 0
  bool runtimeClock = true;  // runtime delta, else the scheduler's
  // How the driver walks it: eased inline by its type, or (a loop, an
  // instant leg, a curve, an unknown type, a target gone, a hole) handed to
  // the scaler. A MoveTowards leg counts its delay down and then steps
  // without the timer (Towards), which it no longer needs.
  enum class Walk : std::uint8_t { Special, TowardsAfterDelay, Towards, Lerp, InOutBack };
  Walk walk = Walk::Special;

  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    v("target", target);
    v("start", start);
    v("dest", dest);
    v("delayTimer", delayTimer);
    v("rate", rate);
    v("sqrTolerance", sqrTolerance);
    v("runtimeClock", runtimeClock);
    v("walk", walk);
  }
};

class TweenerDriver final : public UpdateSys::IUpdatable {
 public:
  TweenerDriver() = default;
  TweenerDriver(const TweenerDriver&) = delete;
  TweenerDriver& operator=(const TweenerDriver&) = delete;
  ~TweenerDriver() override;

  // The current world's driver.
  static TweenerDriver& Current();

  void Enlist(ABTweener& tweener);
  void Dismiss(ABTweener& tweener);

  // The running leg of an enlisted scaler (in its lane), or nullptr while it
  // waits for its first pass or is not enlisted.
  ScalerLeg* ActiveLeg(const ABTweener& scaler);

  // Tweeners walked in the next pass and waiting for it.
  std::size_t RunningCount() const { return (scalers_.size() - holes_) + called_.Count(); }
  std::size_t PendingCount() const { return pending_.size(); }

  void OnSystemUpdate(float deltaTime) override;

 private:
  struct Pending {
    ABTweener* tweener;
    std::uint64_t pass;  // the frame pass count when it was enlisted
  };
  // A member of the called lane, found by its ticket (tickets grow in the
  // order members join, so the lane is sorted by them).
  struct Called {
    std::uint64_t ticket;
    ABTweener* tweener;
  };

  void Join(ABTweener& tweener);
  void ApplyPending(std::uint64_t pass);
  void VouchForTargets();
  // Aligned: its speed was seen to move by a tenth with where the linker
  // happened to put it.
  [[gnu::aligned(64)]] void WalkScalers(float schedulerDelta, float runtimeDelta);
  void WalkCalled(float schedulerDelta);
  // The rare parts of a scaler's update (and its arrival), out of line and
  // guarded: an error is logged and drops the scaler.
  [[gnu::noinline]] void Special(std::size_t i, float delta, float timer);
  [[gnu::noinline]] void Arrive(std::size_t i);
  void Dropped(ABTweener& tweener);
  void CheckDestroyed();
  void CloseHoles();
  void EnsureRegistered();

  // The scalers' lane keeps holes of its own during the walk rather than a
  // walk-safe list: its legs are packed apart from their owners, and a
  // scaler reaches its leg by index (ActiveLeg). On the list (leg and owner
  // in one entry with its mark, places told again as it closes up) the
  // walk over waiting scalers took about a third longer.
  std::vector<ScalerLeg> scalers_;   // the scalers' lane
  std::vector<ABScaler*> owners_;    // whose each leg is; nullptr: a hole left during the walk
  engine::WalkSafeList<Called> called_;  // every other member, in the order they joined
  std::vector<Pending> pending_;     // enlisted, walked from the next pass on
  std::size_t holes_ = 0;            // left in the scalers' lane by dismissals during the walk
  std::uint64_t nextTicket_ = 0;
  std::uint64_t seenDestroyCount_ = 0;
  bool walking_ = false;
  bool registered_ = false;
};

}  // namespace Tweening
