#include "spa/BasicWaitingSeat.h"

#include "spa/BasicVisitor.h"
#include "spa/GlobalConstants.h"
#include "spa/Tuning.h"
#include "spa/VisitorsQueue.h"

namespace Spa {

void BasicWaitingSeat::OnEnable() { StartRoutines(); }

void BasicWaitingSeat::StartRoutines() {
  Set(nullptr);
  Visualize();
  StartRoutine(ContinuouslyRequestNewVisitors());
}

void BasicWaitingSeat::OnTap() {
  BasicVisitor* v = visitor.Get();
  if (v != nullptr && v->IsInteractable()) v->OnTap();
}

engine::Routine BasicWaitingSeat::ContinuouslyRequestNewVisitors() {
  for (;;) {
    co_await engine::WaitUntil([this] { return !visitor; });
    // The spawn point first: a visitor taken off the recycle queue and then
    // not placed would be lost to the level for good.
    engine::SceneObject* spawn = VisitorsQueue::SpawnPoint();
    BasicVisitor* next = spawn != nullptr ? VisitorsQueue::RequestVisitor() : nullptr;
    if (next == nullptr) {
      // No queue or no spawn point in this level: nothing to call; try again later.
      co_await engine::WaitSeconds(Tuning::Current().visitorSpawnInterval);
      continue;
    }
    next->sceneObject()->SetPosition(spawn->GetPosition());
    next->ReStart();
    next->Set(this);
    next->GoToSeatAuto();
    visitor = next;
    co_await engine::WaitUntil([this] { return !visitor; });
    co_await engine::WaitSeconds(Tuning::Current().visitorSpawnInterval);
  }
}

}  // namespace Spa
