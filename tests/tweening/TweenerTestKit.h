#pragma once
// Small fixtures for the two-state tweener tests: the update scheduler
// started, a frame of a length that float time sums exactly, one scene
// object per target, and a recorder of the events a tweener raises.

#include <string>

#include "engine/core/Scene.h"
#include "engine/reactive/ReleaseList.h"
#include "engine/frame/Runtime.h"
#include "tweening/ABTweener.h"
#include "update/UpdateSystem.h"

namespace tween_test {

// 1/16 s: sums of it are exact, so "after 1.5 s" is an exact frame.
constexpr float kDt = 0.0625f;

inline void Frames(int count, float dt = kDt) {
  for (int i = 0; i < count; ++i) engine::Runtime::Get().RunFrame(dt);
}
// Frames covering `seconds` of game time.
inline void Seconds(float seconds, float dt = kDt) { Frames(static_cast<int>(seconds / dt + 0.5f), dt); }

inline engine::SceneObject* MakeObject(const std::string& name, engine::SceneObject* parent = nullptr) {
  return engine::Scene::Current().CreateObject(name, parent);
}

// The scheduler runs in every frame of the test.
struct Scheduler {
  Scheduler() { UpdateSys::UpdateSystem::Init(); }
  ~Scheduler() { UpdateSys::UpdateSystem::SetTimeScale(1.0f); }
};

// Records the events of one tweener as letters, in order: "A" AReached,
// "B" BReached, "S" OnStarted, "C" Complete; OnTween is only counted.
struct Events {
  std::string order;
  int tweens = 0;
  engine::ReleaseList subscriptions;

  void Watch(Tweening::Tweener& t) {
    subscriptions.Subscribe(t.OnStarted, [this] { order += 'S'; });
    subscriptions.Subscribe(t.Complete, [this] { order += 'C'; });
    subscriptions.Subscribe(t.OnTween, [this] { ++tweens; });
  }
  void Watch(Tweening::ABTweener& t) {
    Watch(static_cast<Tweening::Tweener&>(t));
    subscriptions.Subscribe(t.AReached, [this] { order += 'A'; });
    subscriptions.Subscribe(t.BReached, [this] { order += 'B'; });
  }
};

}  // namespace tween_test
