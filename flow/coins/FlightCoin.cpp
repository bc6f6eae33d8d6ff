/*
 * Moves a pooled coin from launch to landing. DoAnimation records the flight's ends and times and
 * joins the frame pass; OnSystemUpdate then works out position or fade afresh from the game clock,
 * so no error builds up between frames. Landing, Decommission, OnDisable and OnDestroy all go
 * through StopFlying and tell the launcher to forget the coin, so neither the frame pass nor the
 * effect's set keeps it.
 */
#include "flow/coins/FlightCoin.h"

#include <algorithm>

#include "data/Hub.h"
#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIImage.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/UIPoint.h"
#include "pooling/PoolingExt.h"
#include "profile/PlayerSettings.h"
#include "update/UpdateSystemExt.h"

namespace FX::CoinFX {

void FlightCoin::AttachTo(engine::SceneObject* parent) {
  sceneObject()->SetParent(parent);
  sceneObject()->localScale = glm::vec3(1.0f);
}

void FlightCoin::SetPosition(const glm::vec3& pos) { Flow::PlaceAt(*sceneObject(), pos); }

void FlightCoin::SetLauncher(FlightCoinFX* launcher) { _launcher = launcher; }

void FlightCoin::DoAnimation(const glm::vec3& initialPoint, engine::SceneObject* endPoint, float duration) {
  // With 0.3 passed in and the default jitter of 0.02, the flight lasts between 0.28 and 0.32
  // seconds.
  _duration = duration + engine::Random::Range(-_durationRnd, _durationRnd);
  _endPoint = endPoint;
  _initialPoint = initialPoint;
  _startTime = engine::Time::time() + static_cast<double>(_fadeInDelay);
  _still = Profile::PlayerSettings::ReducedMotion();
  SetAlpha(_still ? 0.0f : 1.0f);
  if (_still && endPoint != nullptr) SetPosition(Flow::PointOf(*endPoint));
  for (const auto& handle : _tweeners) {
    if (Tweening::ABTweener* tweener = handle.Get()) {
      tweener->ForceA();
      tweener->DoB();
    }
  }
  if (!_flying) UpdateSys::UpdateSystemExt::StartUpdate(this);
  _flying = true;
}

void FlightCoin::OnSystemUpdate(float) {
  engine::SceneObject* target = _endPoint.Get();
  // No flight time, or no target left to fly to: the coin lands now.
  double t = 1.0;
  if (_duration > 0.0f && target != nullptr) {
    t = (engine::Time::time() - _startTime) / static_cast<double>(_duration);
    // During the start delay t is negative (0.1 s early on a 0.4 s flight gives -0.25) and is held
    // at 0. The negated test catches a NaN too.
    if (!(t >= 0.0)) t = 0.0;
  }
  const glm::vec3 end = target != nullptr ? Flow::PointOf(*target) : _initialPoint;
  const float k = static_cast<float>(std::min(t, 1.0));
  if (_still) {
    // From launch to landing, the wait before moving included.
    const double whole = static_cast<double>(_fadeInDelay) + static_cast<double>(std::max(_duration.Value(), 0.0f));
    // Time since launch, not since moving. With a 0.1 s delay and a 0.3 s flight, 0.2 s after
    // launch gives 0.2 / 0.4, an alpha of 0.5.
    const double since = engine::Time::time() - (_startTime - static_cast<double>(_fadeInDelay));
    SetAlpha(whole > 0.0 ? static_cast<float>(std::clamp(since / whole, 0.0, 1.0)) : 1.0f);
    SetPosition(end);
  } else {
    SetPosition(_initialPoint + k * (end - _initialPoint));
  }
  if (t >= 1.0) {
    SignalExt::Fire(Data::Hub::CoinFlightComplete);
    // Decommission returns early for a coin the pool did not hand out, so the frame pass is left
    // here first.
    StopFlying();
    Decommission();
  }
}

void FlightCoin::SetAlpha(float alpha) {
  if (auto* image = sceneObject()->GetComponent<engine::UIImage>()) image->color.a = alpha;
}

void FlightCoin::StopFlying() {
  if (_flying) UpdateSys::UpdateSystemExt::StopUpdate(this);
  _flying = false;
}

void FlightCoin::Commission() { sceneObject()->SetActive(true); }

void FlightCoin::Decommission() {
  if (!IsCommissioned()) return;
  // With _flying cleared before the object is deactivated, OnDisable returns at once and does not
  // give the coin back a second time.
  StopFlying();
  if (FlightCoinFX* launcher = _launcher.Get()) launcher->Forget(this);
  _launcher = nullptr;
  sceneObject()->SetActive(false);
  Pooling::PoolingExt::ReturnToPool(*this);
}

void FlightCoin::OnDisable() {
  // Hidden mid-flight (its layer switched off): back to the pool now, or it
  // would stay out of the pool and show up frozen when the layer returns.
  if (!_flying) return;
  StopFlying();
  if (FlightCoinFX* launcher = _launcher.Get()) launcher->Forget(this);
  _launcher = nullptr;
  if (IsCommissioned()) {
    sceneObject()->SetActive(false);
    Pooling::PoolingExt::TryReturnToPool(*this);
  }
}

void FlightCoin::OnDestroy() {
  StopFlying();
  if (FlightCoinFX* launcher = _launcher.Get()) launcher->Forget(this);
  _launcher = nullptr;
  Pooling::PoolingExt::RemoveFromPool(*this);
}

}  // namespace FX::CoinFX
