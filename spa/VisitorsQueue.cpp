#include "spa/VisitorsQueue.h"

#include "engine/core/Scene.h"
#include "engine/world/World.h"
#include "spa/BasicVisitor.h"

namespace Spa {

namespace {
struct RecycleQueue {
  engine::RingQueue<engine::Handle<BasicVisitor>> visitors;
};
}  // namespace

engine::RingQueue<engine::Handle<BasicVisitor>>& VisitorsQueue::disposedVisitors() {
  return engine::World::Current().Get<RecycleQueue>().visitors;
}

void VisitorsQueue::OnCreate() {
  _instance.Set(this);
  if (visitorTemplate) visitorTemplate->sceneObject()->SetActive(false);
}

BasicVisitor* VisitorsQueue::RequestVisitor() {
  while (!disposedVisitors().empty()) {
    BasicVisitor* v = disposedVisitors().front().Get();
    disposedVisitors().pop_front();
    if (v != nullptr) return v;
  }
  VisitorsQueue* queue = _instance.Get();
  if (queue == nullptr || !queue->visitorTemplate) return nullptr;
  engine::SceneObject* copy =
      engine::Scene::Current().Clone(*queue->visitorTemplate->sceneObject(), queue->sceneObject());
  if (queue->spawnPoint) copy->SetPosition(queue->spawnPoint->GetPosition());
  copy->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return copy->GetComponent<BasicVisitor>();
}

void VisitorsQueue::Enqueue(BasicVisitor* visitor) {
  if (visitor == nullptr) return;
  visitor->sceneObject()->SetActive(false);
  disposedVisitors().emplace_back(visitor);
}

engine::SceneObject* VisitorsQueue::SpawnPoint() {
  VisitorsQueue* queue = _instance.Get();
  return queue != nullptr ? queue->spawnPoint.Get() : nullptr;
}

engine::SceneObject* VisitorsQueue::GetExitPosition() {
  VisitorsQueue* queue = _instance.Get();
  return queue != nullptr ? queue->exit.Get() : nullptr;
}

void VisitorsQueue::ReStart() {
  OnCreate();
  disposedVisitors().ForEach([](engine::Handle<BasicVisitor>& handle) {
    if (BasicVisitor* v = handle.Get()) engine::Scene::Current().Destroy(v->sceneObject());
  });
  disposedVisitors().clear();
}

}  // namespace Spa
