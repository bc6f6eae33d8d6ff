#include "spa/PatienceHold.h"

#include "engine/runtime/Time.h"
#include "engine/world/World.h"

namespace Spa {
namespace {

struct HoldState {
  int holders = 0;
  double heldSince = 0.0;  // game time the current held span began
  double heldTotal = 0.0;  // game time of every finished held span
};

HoldState& State() { return engine::World::Current().Get<HoldState>(); }

}  // namespace

void PatienceHold::Take() {
  HoldState& s = State();
  if (s.holders++ == 0) s.heldSince = engine::Time::time();
}

void PatienceHold::Give() {
  HoldState& s = State();
  if (s.holders <= 0) return;
  if (--s.holders == 0) s.heldTotal += engine::Time::time() - s.heldSince;
}

bool PatienceHold::IsHeld() { return State().holders > 0; }

double PatienceHold::PatienceTime() {
  const HoldState& s = State();
  const double now = s.holders > 0 ? s.heldSince : engine::Time::time();
  return now - s.heldTotal;
}

}  // namespace Spa
