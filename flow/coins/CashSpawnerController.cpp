/*
 * Turns the spa's payment and purchase events, or the equivalent static calls, into work for the
 * HUD's coin effect and counter. Both routes end in DoSpawn or DoAnimateValues on the registered
 * instance. A payment moves the launch point, starts the coins and then the counter; a purchase
 * touches the counter alone. Nothing here changes the balance, so it must already be up to date
 * when either runs.
 */
#include "flow/coins/CashSpawnerController.h"

#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "flow/coins/UIPoint.h"
#include "spa/CurrencyFeedback.h"

namespace Flow {

void CashSpawnerController::OnCreate() {
  RegisterInstance();
  // Only the instance answers, as the static calls do: a second controller
  // in the scene must not start a second shower for the same payment.
  _ltt.Add(Spa::CurrencyFeedback::VisitorPaidAt.Subscribe([this](const Spa::VisitorPayment& payment) {
    if (Instance() == this) DoSpawn(payment.position, payment.reward);
  }));
  _ltt.Add(Spa::CurrencyFeedback::PlaceBought.Subscribe([this](std::int64_t price) {
    // A price of 30 goes in as -30, so a balance now at 70 is counted down from 100.
    if (Instance() == this) DoAnimateValues(-price);
  }));
}

void CashSpawnerController::OnDestroy() {
  _ltt.ReleaseAll();
  if (Instance() == this) _instance.Set(nullptr);
}

void CashSpawnerController::Spawn(const glm::vec3& value, std::int64_t count) {
  if (CashSpawnerController* controller = Instance()) controller->DoSpawn(value, count);
}

void CashSpawnerController::AnimateValues(std::int64_t count) {
  if (CashSpawnerController* controller = Instance()) controller->DoAnimateValues(count);
}

void CashSpawnerController::DoSpawn(const glm::vec3& value, std::int64_t count) {
  engine::Camera* camera = engine::Camera::main();
  // Without a camera the launch point stays where it was and the coins start from there.
  if (engine::SceneObject* start = _coinStart.Get(); start != nullptr && camera != nullptr) {
    const glm::vec3 screen = camera->WorldToScreenPoint(value);
    PlaceAt(*start, glm::vec3(screen.x, screen.y, 0.0f));
  }
  if (FX::CoinFX::FlightCoinFX* fx = _coinFX.Get()) {
    fx->DoAnimation();
  } else {
    engine::Log::Error("CashSpawnerController:: No coin effect set; no coins fly", this);
  }
  DoAnimateValues(count);
}

void CashSpawnerController::DoAnimateValues(std::int64_t count) {
  if (UI::SoftCurrencyPanel* panel = _softCurrencyPanel.Get()) {
    panel->AnimateValuesToProfile(count);
  } else {
    engine::Log::Error("CashSpawnerController:: No currency panel set; the counter does not count", this);
  }
}

}  // namespace Flow
