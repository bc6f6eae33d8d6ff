#pragma once
// The static door through which the spa starts the HUD's coin effects: a
// visitor's payment (coins fly from its screen position and the counter
// counts up) and a purchase (the counter counts down). It listens to the
// spa's CurrencyFeedback streams, so the spa never names the HUD.
//
// Promises:
// - The controller created last is the instance; a destroyed one is none,
//   and the static calls then do nothing.
// - Spawn and AnimateValues come after the balance has changed: the count
//   runs from the balance before to the balance now.
// - Its subscriptions end with it.

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/reactive/ReleaseList.h"
#include "flow/coins/FlightCoinFX.h"
#include "flow/coins/SoftCurrencyPanel.h"
#include "utility/SingleInstance.h"

namespace Flow {

class CashSpawnerController : public engine::Component, public Utility::SingleInstance<CashSpawnerController> {
  ENGINE_COMPONENT(CashSpawnerController)
 public:
  CashSpawnerController() = default;

  engine::Handle<FX::CoinFX::FlightCoinFX> _coinFX;    // the HUD coin effect; must be set
  engine::Handle<UI::SoftCurrencyPanel> _softCurrencyPanel;  // the HUD counter; must be set
  engine::Handle<engine::SceneObject> _coinStart;      // the effect's launch point, moved per payment

  // Coins fly from the screen point of world point `value`; the counter
  // counts up by `count`.
  static void Spawn(const glm::vec3& value, std::int64_t count);
  // The counter counts by `count` (negative: down), no coins.
  static void AnimateValues(std::int64_t count);

 protected:
  void OnCreate() override;
  void OnDestroy() override;

 private:
  void DoSpawn(const glm::vec3& value, std::int64_t count);
  void DoAnimateValues(std::int64_t count);

  engine::ReleaseList _ltt;  // released with the controller

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("_coinFX", _coinFX);
    v("_softCurrencyPanel", _softCurrencyPanel);
    v("_coinStart", _coinStart);
    v("_ltt", _ltt);
  }
};

}  // namespace Flow
