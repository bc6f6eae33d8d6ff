#pragma once
// One flying coin of a FlightCoinFX, handed out by the generic pooler. It
// waits `_fadeInDelay` at its start point, then moves in a straight line at
// constant speed to its target's current position (read every frame, so it
// follows a moving target), raises the hub's CoinFlightComplete on arrival
// and goes back to its pool.
//
// Promises:
// - In the frame pass only while flying; disabling it ends the flight.
// - Decommission hides it and gives it back to the pool that handed it out,
//   once; on a coin the pool did not hand out it does nothing. The effect that
//   launched it is told either way, so no effect ever holds a coin that is
//   back in the pool.
// - A flight time of 0 or less lands on the coin's first step.
// - With reduced motion (a player's setting) the coin does not travel: it
//   stands on its target and fades in there over the same time, and lands
//   at the same moment, so the counter counts up exactly as it would.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/FreshOnCopy.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "pooling/IGenericPoolElement.h"
#include "tweening/ABTweener.h"
#include "update/IUpdatable.h"

namespace FX::CoinFX {

class FlightCoinFX;

class FlightCoin : public Pooling::IGenericPoolElement, public UpdateSys::IUpdatable {
  ENGINE_COMPONENT(FlightCoin)
 public:
  FlightCoin() = default;

  float _durationRnd = 0.02f;  // flight time jitter, +/- seconds
  float _fadeInDelay = 0.1f;   // seconds at the start point before moving
  std::vector<engine::Handle<Tweening::ABTweener>> _tweeners;  // the coin's own look, restarted per flight

  // Re-parents the coin under `parent`, local scale (1, 1, 1).
  void AttachTo(engine::SceneObject* parent);
  // Puts the coin at `pos` (screen-layer units for a widget).
  void SetPosition(const glm::vec3& pos);
  // Starts a flight from `initialPoint` to `endPoint`'s current position.
  void DoAnimation(const glm::vec3& initialPoint, engine::SceneObject* endPoint, float duration);
  // Which effect to tell when the coin lands or goes back; set by the effect.
  void SetLauncher(FlightCoinFX* launcher);

  void Commission() override;
  void Decommission() override;
  void OnSystemUpdate(float deltaTime) override;

  bool IsFlying() const { return _flying; }
  // Fading in on its target instead of flying (reduced motion).
  bool IsStill() const { return _still; }
  float Duration() const { return _duration; }

 protected:
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void StopFlying();
  void SetAlpha(float alpha);

  engine::FreshOnCopy<glm::vec3, 0> _initialPoint;  // start of the flight
  engine::FreshOnCopy<engine::Handle<engine::SceneObject>> _endPoint;  // target of the flight
  engine::FreshOnCopy<float> _duration;  // jittered flight time
  engine::FreshOnCopy<double> _startTime;  // game time at which it moves
  engine::FreshOnCopy<bool> _flying;  // registered for the frame pass
  engine::FreshOnCopy<bool> _still;  // reduced motion: fades in on the target
  engine::FreshOnCopy<engine::Handle<FlightCoinFX>> _launcher;  // the effect holding it in its set

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    Pooling::IGenericPoolElement::VisitFields(v);
    UpdateSys::IUpdatable::VisitFields(v);
    v("_durationRnd", _durationRnd);
    v("_fadeInDelay", _fadeInDelay);
    v("_tweeners", _tweeners);
    v("_initialPoint", _initialPoint);
    v("_endPoint", _endPoint);
    v("_duration", _duration);
    v("_startTime", _startTime);
    v("_flying", _flying);
    v("_still", _still);
    v("_launcher", _launcher);
  }
};

}  // namespace FX::CoinFX
