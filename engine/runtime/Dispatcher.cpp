#include "engine/runtime/Dispatcher.h"

#include <array>

#include "engine/world/World.h"

namespace engine {
namespace {

struct PhaseList {
  std::vector<std::coroutine_handle<MicroRoutine::promise_type>> running;
  std::vector<std::coroutine_handle<MicroRoutine::promise_type>> pending;  // started during a run
  bool inRun = false;
};

// The world owns the routines' frames: they go when the world goes, before
// any other part (see World), as their locals may point into those.
struct PhaseLists {
  std::array<PhaseList, 3> lists;
  void ReleaseBeforeParts() {
    for (PhaseList& list : lists) {
      for (auto h : list.running) h.destroy();
      for (auto h : list.pending) h.destroy();
      list.running.clear();
      list.pending.clear();
    }
  }
  ~PhaseLists() { ReleaseBeforeParts(); }
};

std::array<PhaseList, 3>& Lists() { return World::Current().Get<PhaseLists>().lists; }

PhaseList& ListOf(DispatchPhase phase) { return Lists()[static_cast<std::size_t>(phase)]; }

}  // namespace

void Dispatcher::Start(DispatchPhase phase, MicroRoutine routine) {
  auto handle = routine.Release();
  if (!handle) return;
  ListOf(phase).pending.push_back(handle);
}

void Dispatcher::Run(DispatchPhase phase) {
  PhaseList& list = ListOf(phase);
  if (!list.pending.empty()) {
    list.running.insert(list.running.end(), list.pending.begin(), list.pending.end());
    list.pending.clear();
  }
  list.inRun = true;
  bool anyDone = false;
  // Index loop: routines started now land in `pending`, never in `running`.
  for (std::size_t i = 0; i < list.running.size(); ++i) {
    auto handle = list.running[i];
    handle.resume();
    if (handle.done()) {
      handle.destroy();
      list.running[i] = {};
      anyDone = true;
    }
  }
  list.inRun = false;
  if (anyDone) std::erase(list.running, std::coroutine_handle<MicroRoutine::promise_type>{});
}

std::size_t Dispatcher::Count(DispatchPhase phase) {
  const PhaseList& list = ListOf(phase);
  return list.running.size() + list.pending.size();
}

void Dispatcher::Clear() { World::Current().Get<PhaseLists>().ReleaseBeforeParts(); }

}  // namespace engine
