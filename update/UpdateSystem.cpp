/*
 * Drives the frame, second, fixed and late passes from three endless routines over one State kept
 * in the current world. Each routine scales its delta, applies the pending buffers of a pass,
 * calls the registered objects and suspends until its phase comes round again. Start and Stop
 * touch only the buffers, so they may come before Init; the entries wait there for the first
 * cycle.
 */
#include "update/UpdateSystem.h"

#include <utility>

#include "engine/runtime/Time.h"
#include "engine/world/World.h"
#include "update/UpdatePass.h"

namespace UpdateSys {
namespace {

// Shared by the frame and second passes, so the tag alone does not tell which of them threw.
constexpr std::string_view kUpdateTag = "[Update] Unhandled ex:: ";
constexpr std::string_view kFixedTag = "[FixedUpdate] Unhandled ex:: ";
constexpr std::string_view kLateTag = "[LateUpdate] Unhandled ex:: ";

struct State {
  float timeScale = 1.0f;
  float timeTotal = 0.0f;
  std::uint64_t framePassCount = 0;
  UpdatePass<IUpdatable> frame;
  UpdatePass<ISecondUpdatable> second;
  UpdatePass<IFixedUpdatable> fixed;
  UpdatePass<ILateUpdatable> late;
  bool frameRunning = false;  // a cycle routine is alive in the dispatcher
  bool fixedRunning = false;
  bool lateRunning = false;
};

State& S() { return engine::World::Current().Get<State>(); }

}  // namespace

// An object with several interfaces runs one of these for each. The type of `this` picks the
// overload, and the pointer equals the one registered for that pass, which can differ between the
// interfaces of one object.
IUpdatable::~IUpdatable() { UpdateSystem::Forget(this); }
ISecondUpdatable::~ISecondUpdatable() { UpdateSystem::Forget(this); }
IFixedUpdatable::~IFixedUpdatable() { UpdateSystem::Forget(this); }
ILateUpdatable::~ILateUpdatable() { UpdateSystem::Forget(this); }

float UpdateSystem::TimeScale() { return S().timeScale; }
void UpdateSystem::SetTimeScale(float value) { S().timeScale = value; }
float UpdateSystem::TimeTotal() { return S().timeTotal; }
void UpdateSystem::SetTimeTotal(float value) { S().timeTotal = value; }
std::uint64_t UpdateSystem::FramePassCount() { return S().framePassCount; }

void UpdateSystem::Init() {
  State& s = S();
  // Building the flag argument sets frameRunning at once, so a second Init before the first frame
  // starts nothing. The argument is then moved into the routine's frame, and the emptied original
  // leaves the flag true when it dies.
  if (!s.frameRunning) engine::Dispatcher::Start(engine::DispatchPhase::Frame, DoUpdate(CycleAliveFlag(s.frameRunning)));
  if (!s.fixedRunning)
    engine::Dispatcher::Start(engine::DispatchPhase::FixedStep, DoFixedUpdate(CycleAliveFlag(s.fixedRunning)));
  if (!s.lateRunning) engine::Dispatcher::Start(engine::DispatchPhase::Late, DoLateUpdate(CycleAliveFlag(s.lateRunning)));
}

void UpdateSystem::StartUpdate(IUpdatable* updatable) { S().frame.Start(updatable); }
void UpdateSystem::StopUpdate(IUpdatable* updatable) { S().frame.Stop(updatable); }
void UpdateSystem::StartSecondUpdate(ISecondUpdatable* updatable) { S().second.Start(updatable); }
void UpdateSystem::StopSecondUpdate(ISecondUpdatable* updatable) { S().second.Stop(updatable); }
void UpdateSystem::StartFixedUpdate(IFixedUpdatable* updatable) { S().fixed.Start(updatable); }
void UpdateSystem::StopFixedUpdate(IFixedUpdatable* updatable) { S().fixed.Stop(updatable); }
void UpdateSystem::StartLateUpdate(ILateUpdatable* updatable) { S().late.Start(updatable); }
void UpdateSystem::StopLateUpdate(ILateUpdatable* updatable) { S().late.Stop(updatable); }

// An updatable may outlive its world (a member of something that is not in
// the scene): then there is nothing left to forget it in.
void UpdateSystem::Forget(IUpdatable* updatable) {
  if (State* s = engine::World::FindInCurrent<State>()) s->frame.Forget(updatable);
}
void UpdateSystem::Forget(ISecondUpdatable* updatable) {
  if (State* s = engine::World::FindInCurrent<State>()) s->second.Forget(updatable);
}
void UpdateSystem::Forget(IFixedUpdatable* updatable) {
  if (State* s = engine::World::FindInCurrent<State>()) s->fixed.Forget(updatable);
}
void UpdateSystem::Forget(ILateUpdatable* updatable) {
  if (State* s = engine::World::FindInCurrent<State>()) s->late.Forget(updatable);
}

void UpdateSystem::DoUpdateLogic(UpdateSet<IUpdatable>& registry, UpdateSet<IUpdatable>& removeBuffer,
                                 UpdateSet<IUpdatable>& insertBuffer, float delta) {
  RunPassProcedure(registry, removeBuffer, insertBuffer, kUpdateTag,
                   [delta](IUpdatable* u) { u->OnSystemUpdate(delta); });
}

void UpdateSystem::DoSecondUpdateLogic(UpdateSet<ISecondUpdatable>& registry,
                                       UpdateSet<ISecondUpdatable>& removeBuffer,
                                       UpdateSet<ISecondUpdatable>& insertBuffer, float delta) {
  RunPassProcedure(registry, removeBuffer, insertBuffer, kUpdateTag,
                   [delta](ISecondUpdatable* u) { u->OnSystemSecondUpdate(delta); });
}

engine::MicroRoutine UpdateSystem::DoUpdate(CycleAliveFlag alive) {
  (void)alive;
  for (;;) {
    State& s = S();
    // Fixed for both passes below: a 0.02 s frame at a scale of 0.5 gives them 0.01, even if a
    // frame callback changes the scale meanwhile.
    const float dt = engine::Time::deltaTime() * s.timeScale;
    s.timeTotal += dt;
    ++s.framePassCount;
    DoUpdateLogic(s.frame.registry, s.frame.removeBuffer, s.frame.insertBuffer, dt);
    // Applies its own buffers only after the whole frame pass, so an object that a frame callback
    // registers here is called in this same frame, whereas a StartUpdate made there waits for the
    // next.
    DoSecondUpdateLogic(s.second.registry, s.second.removeBuffer, s.second.insertBuffer, dt);
    co_await engine::NextPhase{};
  }
}

engine::MicroRoutine UpdateSystem::DoFixedUpdate(CycleAliveFlag alive) {
  (void)alive;
  for (;;) {
    State& s = S();
    // TimeTotal is left alone here, because the frame deltas already cover this time and adding
    // the steps would count it twice.
    const float dt = engine::Time::fixedDeltaTime() * s.timeScale;
    s.fixed.Run(kFixedTag, [dt](IFixedUpdatable* u) { u->OnSystemFixedUpdate(dt); });
    co_await engine::NextPhase{};
  }
}

engine::MicroRoutine UpdateSystem::DoLateUpdate(CycleAliveFlag alive) {
  (void)alive;
  for (;;) {
    State& s = S();
    // The scale is read afresh, so a change made in the frame pass already applies to the late
    // pass that follows.
    const float dt = engine::Time::deltaTime() * s.timeScale;
    s.late.Run(kLateTag, [dt](ILateUpdatable* u) { u->OnSystemLateUpdate(dt); });
    co_await engine::NextPhase{};
  }
}

}  // namespace UpdateSys
