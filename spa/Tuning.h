#pragma once
// The visitor timings a game plays with: GlobalConstants' values unless a
// balance simulation asks for others before the game starts. One per world,
// so simulations with different tunings run side by side.

#include "spa/GlobalConstants.h"

namespace Spa {

struct Tuning {
  float visitorSpawnInterval = GlobalConstants::VisitorSpawnInterval;  // s a seat rests after its visitor left
  float massageDuration = GlobalConstants::DefaultMassageDuration;     // s of one treatment
  float waitingDuration = GlobalConstants::DefaultWaitingDuration;     // s of the visible patience countdown
  float priorTimerDuration = GlobalConstants::PriorTimerDuration;      // s on a seat before the countdown shows

  // The current world's tuning; change it before the scene is built.
  static Tuning& Current();
};

}  // namespace Spa
