/*
 * Runs the tick pass from state kept in the current world. Start and Stop only fill the pass's
 * buffers; the coroutine that Init starts applies them each frame, then walks the registry and
 * counts each object down. Destroying an object takes it out of all three sets at once.
 */
#include "update/TickUpdateSystem.h"

#include <utility>

#include "engine/random/Random.h"
#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "update/UpdatePass.h"

namespace UpdateSys {
namespace {

struct State {
  UpdatePass<ITickUpdatable> tick;  // _tickables with _insertBuffer and _removeBuffer
  bool running = false;             // the cycle routine is alive in the dispatcher
};

State& S() { return engine::World::Current().Get<State>(); }

}  // namespace

ITickUpdatable::~ITickUpdatable() { TickUpdateSystem::Forget(this); }

void TickUpdateSystem::Init() {
  State& s = S();
  if (!s.running) engine::Dispatcher::Start(engine::DispatchPhase::Frame, DoUpdate(CycleAliveFlag(s.running)));
}

void TickUpdateSystem::StartTickUpdate(ITickUpdatable* tickable) { S().tick.Start(tickable); }
void TickUpdateSystem::StopTickUpdate(ITickUpdatable* tickable) { S().tick.Stop(tickable); }
void TickUpdateSystem::Forget(ITickUpdatable* tickable) {
  // With no state in the current world there is nothing to forget, and a destructor does not go
  // through S() here.
  if (State* s = engine::World::FindInCurrent<State>()) s->tick.Forget(tickable);
}

engine::MicroRoutine TickUpdateSystem::DoUpdate(CycleAliveFlag alive) {
  (void)alive;
  for (;;) {
    State& s = S();
    const float dt = engine::Time::deltaTime();  // the scheduler's TimeScale does not apply
    s.tick.Run("[Update] Unhandled ex:: ", [dt](ITickUpdatable* const& slot) {
      // Copied because the slot turns null if the tick destroys the object; comparing the two
      // never reads the object.
      ITickUpdatable* t = slot;
      float left = t->TimeBeforeTickUpdate() - dt;
      if (left <= 0.0f) {
        t->OnSystemTickUpdate(dt);
        if (slot != t) return;  // destroyed by its own tick
        // With a rate of 0.5, a countdown of 0.01 and a dt of 0.016, left is -0.006, so it ticks
        // and restarts between 0.48 and 0.52.
        left = t->UpdateTickRate() + engine::Random::Range(DistributionMinRange, DistributionMaxRange);
      }
      // Not reached when the tick throws, so the object keeps its old countdown.
      t->SetTimeBeforeTickUpdate(left);
    });
    co_await engine::NextPhase{};
  }
}

}  // namespace UpdateSys
