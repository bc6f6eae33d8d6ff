/*
 * Checks in which of the five passes the helper functions register an object, by counting its
 * calls over one frame. The static type passed in decides the outcome: an object passed as an
 * updatable joins each pass it implements, while a component joins just the frame, fixed and late
 * passes. The counts are differences taken around a single frame, so calls from earlier frames do
 * not matter. Both schedulers have to be initialised first, since the tick pass has its own.
 */
#include "update/UpdateSystemExt.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/frame/Runtime.h"
#include "update/TickUpdateSystem.h"

namespace {

using UpdateSys::UpdateSystemExt;

// Index per pass in the order StartAllUpdates tests them.
enum { kFrame, kSecond, kFixed, kLate, kTick, kCount };
using Calls = std::array<int, kCount>;

// Takes part in all five passes and counts its calls.
struct EveryPass : UpdateSys::IUpdatable,
                   UpdateSys::ISecondUpdatable,
                   UpdateSys::IFixedUpdatable,
                   UpdateSys::ILateUpdatable,
                   UpdateSys::ITickUpdatable {
  Calls calls{};
  void OnSystemUpdate(float) override { ++calls[kFrame]; }
  void OnSystemSecondUpdate(float) override { ++calls[kSecond]; }
  void OnSystemFixedUpdate(float) override { ++calls[kFixed]; }
  void OnSystemLateUpdate(float) override { ++calls[kLate]; }
  float TimeBeforeTickUpdate() const override { return 0.0f; }
  void SetTimeBeforeTickUpdate(float) override {}
  float UpdateTickRate() const override { return 0.0f; }  // stays due: ticks every frame
  void OnSystemTickUpdate(float) override { ++calls[kTick]; }
};

struct FrameAndLate : UpdateSys::IUpdatable, UpdateSys::ILateUpdatable {
  Calls calls{};
  void OnSystemUpdate(float) override { ++calls[kFrame]; }
  void OnSystemLateUpdate(float) override { ++calls[kLate]; }
};

// Is both a component and an updatable, so the same object can be sent through either overload and
// the results compared.
class EveryPassComponent : public engine::Component, public EveryPass {
  ENGINE_COMPONENT(EveryPassComponent)
};

// One frame with exactly one fixed step.
Calls CallsInOneFrame(const Calls& (*read)(void*), void* object) {
  // This must be a copy: read returns a reference to the live counters, which the frame below
  // changes, and a reference would make every difference zero.
  const Calls before = read(object);
  engine::Runtime::Get().RunFrame(0.02f);
  Calls after = read(object);
  for (int i = 0; i < kCount; ++i) after[i] -= before[i];
  return after;
}

// Hides the object's type behind a void pointer so that the counting exists once. The lambda
// captures nothing, which lets it convert to a plain function pointer, and it casts back to the
// same T whose address is passed along.
template <class T>
Calls OneFrame(T& object) {
  return CallsInOneFrame([](void* o) -> const Calls& { return static_cast<T*>(o)->calls; }, &object);
}

void InitSchedulers() {
  UpdateSys::UpdateSystem::Init();
  UpdateSys::TickUpdateSystem::Init();
}

TEST(UpdateSystemExt, StartAllUpdatesRegistersExactlyThePassesTheObjectImplements) {
  InitSchedulers();
  FrameAndLate two;
  // Only one of the object's interfaces is handed over, so the late pass has to be discovered from
  // it. The expected counts are in the order frame, second, fixed, late, tick.
  UpdateSystemExt::StartAllUpdates(static_cast<UpdateSys::IAnyUpdatable*>(static_cast<UpdateSys::IUpdatable*>(&two)));
  EXPECT_EQ(OneFrame(two), (Calls{1, 0, 0, 1, 0}));

  EveryPass all;
  UpdateSystemExt::StartAllUpdates(static_cast<UpdateSys::IUpdatable*>(&all));
  EXPECT_EQ(OneFrame(all), (Calls{1, 1, 1, 1, 1}));

  UpdateSystemExt::StopAllUpdates(static_cast<UpdateSys::IUpdatable*>(&all));
  UpdateSystemExt::StopAllUpdates(static_cast<UpdateSys::IUpdatable*>(&two));
  // The stops were requested between frames and must hold from the very next one, so no pass may
  // make a last call.
  EXPECT_EQ(OneFrame(all), (Calls{}));
  EXPECT_EQ(OneFrame(two), (Calls{}));
}

TEST(UpdateSystemExt, StartAllUpdatesOfAComponentLeavesTheSecondAndTickPassesAlone) {
  InitSchedulers();
  engine::SceneObject* object = engine::Scene::Current().CreateObject("every pass");
  auto* component = object->AddComponent<EveryPassComponent>();
  // Passing the component itself picks the component overload.
  UpdateSystemExt::StartAllUpdates(component);
  // The class implements the second and tick passes too; their zeros come from the chosen
  // overload, not from a missing interface.
  EXPECT_EQ(OneFrame(*component), (Calls{1, 0, 1, 1, 0}));

  UpdateSystemExt::StopAllUpdates(component);
  EXPECT_EQ(OneFrame(*component), (Calls{}));

  // The same object seen as an updatable gets all five.
  UpdateSystemExt::StartAllUpdates(static_cast<UpdateSys::IUpdatable*>(component));
  EXPECT_EQ(OneFrame(*component), (Calls{1, 1, 1, 1, 1}));

  // Destroying it takes it out of every pass without a Stop.
  engine::Scene::Current().Destroy(object);
  // This frame is itself the check, as a pass that still held the object would call into it. The
  // component must not be read from here on, so no counts are compared.
  engine::Runtime::Get().RunFrame(0.02f);
}

TEST(UpdateSystemExt, SinglePassFunctionsForwardToTheirPass) {
  InitSchedulers();
  // One object serves all the cases, so each stop has to take full effect before the next case
  // starts.
  EveryPass o;
  using Fn = void (*)(EveryPass*);
  // Wrapping the helpers in lambdas gives them all one function pointer type, whatever their own
  // parameter types are.
  struct Case {
    int pass;
    Fn start;
    Fn stop;
  };
  const Case cases[] = {
      {kFrame, [](EveryPass* p) { UpdateSystemExt::StartUpdate(p); }, [](EveryPass* p) { UpdateSystemExt::StopUpdate(p); }},
      {kSecond, [](EveryPass* p) { UpdateSystemExt::StartSecondUpdate(p); },
       [](EveryPass* p) { UpdateSystemExt::StopSecondUpdate(p); }},
      {kFixed, [](EveryPass* p) { UpdateSystemExt::StartFixedUpdate(p); },
       [](EveryPass* p) { UpdateSystemExt::StopFixedUpdate(p); }},
      {kLate, [](EveryPass* p) { UpdateSystemExt::StartLateUpdate(p); },
       [](EveryPass* p) { UpdateSystemExt::StopLateUpdate(p); }},
      {kTick, [](EveryPass* p) { UpdateSystemExt::StartTickUpdate(p); },
       [](EveryPass* p) { UpdateSystemExt::StopTickUpdate(p); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pass);
    c.start(&o);
    Calls expected{};
    // The other four entries stay 0, so a helper that forwards to the wrong pass, or to an
    // additional one, fails the comparison.
    expected[c.pass] = 1;
    EXPECT_EQ(OneFrame(o), expected);
    c.stop(&o);
    EXPECT_EQ(OneFrame(o), (Calls{}));
  }
}

}  // namespace
