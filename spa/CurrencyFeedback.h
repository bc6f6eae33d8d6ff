#pragma once
// What the spa tells the HUD when coins change hands. The HUD (flow/) sits
// above the spa, so the spa cannot call its coin effects and finish button
// itself: it raises these streams of the current world, and the HUD's
// CashSpawnerController and FinishButton listen while they exist. With no
// HUD in the scene (a bare test level) nobody listens and nothing happens.
//
// Promises: each is raised after the balance has been changed, synchronously,
// on the caller's stack (engine::Subject).

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/reactive/WorldSubject.h"

namespace Spa {

// A visitor's payment: where it stood (world point) and what it paid.
struct VisitorPayment {
  glm::vec3 position{0.0f};
  std::int64_t reward = 0;
};

class CurrencyFeedback {
 public:
  CurrencyFeedback() = delete;

  // A visitor paid; the coins fly from its screen position to the counter.
  static constexpr engine::WorldSubject<VisitorPayment, struct VisitorPaidAtStream> VisitorPaidAt{};
  // A place was bought for this price; the counter counts down by it.
  static constexpr engine::WorldSubject<std::int64_t, struct PlaceBoughtStream> PlaceBought{};
  // A place manager has no locked place left; the finish button re-checks.
  static constexpr engine::WorldSubject<void, struct AllPlacesBoughtStream> AllPlacesBought{};
};

}  // namespace Spa
