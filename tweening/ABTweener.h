#pragma once
// The two-state tweener contract: a component that drives one property of
// one target between two authored ends, A and B. Game code holds this type
// and never knows which member was authored: DoB plays towards the shown or
// arrived state, DoA towards the hidden or start state, ForceA snaps to the
// start.
//
// A tweener takes part in the update scheduler's frame pass only while a
// transition runs; an idle one costs nothing per frame. Disabling the
// component always ends that registration. The running tweeners of a world
// are walked by its TweenerDriver, one entry in the scheduler for them all.
//
// Bad authored numbers never stop the game: a duration (or speed) that is
// not a positive finite number makes its transition complete on the first
// update after the delay (a warning names the object, except for a duration
// of exactly 0 on a timed transition, which is an authored "at once").

#include <cstdint>
#include <string_view>

#include "engine/core/FreshOnCopy.h"
#include "engine/reactive/Subject.h"
#include "tweening/ABState.h"
#include "tweening/Tweener.h"
#include "update/IUpdatable.h"

namespace Tweening {

class TweenerDriver;
struct ScalerLeg;

class ABTweener : public UpdateSys::IUpdatable, public Tweener {
 public:
  engine::FreshOnCopy<engine::Subject<void>> AReached;  // state A was reached
  engine::FreshOnCopy<engine::Subject<void>> BReached;  // state B was reached

  // The end state last reached (members differ in when they write it).
  ABState CurrentState() const { return _currentState; }
  void SetCurrentState(ABState state) { _currentState = state; }
  // Start a transition towards A / B; a call while one runs replaces it.
  void DoA() { Play(true); }
  void DoB() { Play(false); }
  // Put the target at A / B at once; what else happens differs by member.
  void ForceA() { Force(true); }
  void ForceB() { Force(false); }
  // Out of the frame pass; members that keep more running state say so.
  void Stop() override { StopFramePass(); }

 protected:
  // The members the driver walks as plain legs (ABScaler) say so here.
  enum class Lane : std::uint8_t { Called, Scaler };

  explicit ABTweener(Lane lane = Lane::Called) : link_(lane) {}
  ~ABTweener() override;

  // Each member plays and snaps both ends through one routine each.
  virtual void Play(bool toA) = 0;
  virtual void Force(bool toA) = 0;
  // A disabled tweener never keeps running.
  void OnDisable() override { Stop(); }

  // Registration for the frame pass, remembered so a member can tell an idle
  // tweener from a running one. Starting takes effect at the start of the
  // next frame pass; stopping at once (TweenerDriver).
  void StartFramePass();
  void StopFramePass();
  // Between StartFramePass and StopFramePass (a tweener the scheduler dropped
  // after a failing update still reads as in the pass).
  bool InFramePass() const { return inFramePass_; }
  // The leg the driver walks for a member of the scaler lane, or nullptr
  // while it is not walked (idle, or waiting for its first pass).
  ScalerLeg* DrivenLeg() const;

  // True when `value` is a positive finite number of seconds (or, for
  // MoveTowards, units per second). Otherwise logs a warning naming `member`
  // (the class), `field` and this object, unless it is exactly 0 on a timed
  // transition; the caller then completes the transition at once.
  bool UsableDuration(float value, bool towards, std::string_view member, std::string_view field) const;
  // `value` when it is a finite number of seconds >= 0; otherwise 0 and a
  // warning, as above.
  float UsableDelay(float value, std::string_view member, std::string_view field) const;

  // When a leg moves and whether it completes at once, as the members time
  // their legs: on the runtime clock, after a usable delay.
  struct LegTiming {
    double startTime = 0.0;  // runtime clock at which the leg moves
    float delay = 0.0f;      // seconds of delay: finite and >= 0
    bool instant = false;    // the duration (or speed) is unusable: done on its first update after the delay
  };
  // The timing of a leg of `duration` (seconds; a speed when `towards`)
  // starting now after `delay`. With `warn`, an unusable duration or delay
  // is reported as UsableDuration and UsableDelay do, naming `member` and
  // the fields (a member warns when it is played, not on each loop turn).
  LegTiming TimeLeg(float duration, float delay, bool towards, std::string_view member,
                    std::string_view durationField, std::string_view delayField, bool warn = true) const;
  // Where a leg stands now: for MoveTowards a step of `delta` x `duration`,
  // for the timed types the runtime seconds since `startTime` over
  // `duration`; an instant leg is at its end (an infinite step, progress 1).
  static float LegProgress(bool instant, bool towards, float delta, float duration, double startTime);

  // Squared distance under which a value counts as resting exactly at an
  // end: far below anything visible, above float noise.
  static constexpr float kRestSqrDistance = 1e-10f;

  engine::FreshOnCopy<ABState, ABState::AState> _currentState;

 private:
  friend class TweenerDriver;

  // Where the driver keeps this tweener, if anywhere.
  struct DriverLink {
    enum class State : std::uint8_t { None, Pending, Active };
    explicit DriverLink(Lane l) : lane(l) {}
    engine::FreshOnCopy<TweenerDriver*> driver;  // set while not None
    engine::FreshOnCopy<std::uint32_t> index;  // in the driver's pending list or the scalers' lane
    engine::FreshOnCopy<std::uint64_t> ticket;  // in the called lane: its join number, the lane's key
    engine::FreshOnCopy<State, State::None> state;
    Lane lane;

    template <class V>
    void VisitFields(V& v) const {
      v("driver", driver);
      v("index", index);
      v("ticket", ticket);
      v("state", state);
      v("lane", lane);
    }
  };

  engine::FreshOnCopy<bool> inFramePass_;
  DriverLink link_;

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Tweener::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("AReached", AReached);
    v("BReached", BReached);
    v("_currentState", _currentState);
    v("inFramePass_", inFramePass_);
    v("link_", link_);
  }
};

}  // namespace Tweening
