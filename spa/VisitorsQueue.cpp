/*
 * Hands out visitors, reusing recycled ones before drawing on the pool. The recycle queue belongs
 * to the current world, while the pool, template and spawn point belong to the current instance.
 * ReStart repeats the setup and then empties the recycle queue.
 */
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
  RegisterInstance();
  if (visitorTemplate) visitorTemplate->sceneObject()->SetActive(false);
  _visitorPool.Template = visitorTemplate ? visitorTemplate->sceneObject() : nullptr;
  _visitorPool.ElementParent = sceneObject();
  // Topped up, not added to: a restart makes no second batch.
  const glm::vec3 at = spawnPoint ? spawnPoint->GetPosition() : sceneObject()->GetPosition();
  // With preWarmVisitors at 10 and 4 copies already made, 6 more are requested.
  _visitorPool.InitializeObjects(preWarmVisitors - _visitorPool.GetTotalObjectCount(), at, false);
}

BasicVisitor* VisitorsQueue::RequestVisitor() {
  while (!disposedVisitors().empty()) {
    BasicVisitor* v = disposedVisitors().front().Get();
    disposedVisitors().pop_front();
    // A recycled visitor may have been destroyed while it waited; its handle is dropped and the
    // next one tried.
    if (v != nullptr) return v;
  }
  VisitorsQueue* queue = Instance();
  if (queue == nullptr || !queue->visitorTemplate) return nullptr;
  BasicVisitor* fresh = queue->_visitorPool.Take<BasicVisitor>();
  if (fresh == nullptr) return nullptr;
  engine::SceneObject* object = fresh->sceneObject();
  if (queue->spawnPoint) object->SetPosition(queue->spawnPoint->GetPosition());
  // glm::quat takes w first, so this is the identity rotation.
  object->SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  return fresh;
}

void VisitorsQueue::Enqueue(BasicVisitor* visitor) {
  if (visitor == nullptr) return;
  visitor->sceneObject()->SetActive(false);
  disposedVisitors().emplace_back(visitor);
}

engine::SceneObject* VisitorsQueue::SpawnPoint() {
  VisitorsQueue* queue = Instance();
  return queue != nullptr ? queue->spawnPoint.Get() : nullptr;
}

engine::SceneObject* VisitorsQueue::GetExitPosition() {
  VisitorsQueue* queue = Instance();
  return queue != nullptr ? queue->exit.Get() : nullptr;
}

void VisitorsQueue::ReStart() {
  OnCreate();
  // The visitors are destroyed before the clear, because the handles in the queue are the way to
  // reach them. Handles that are already empty are skipped.
  disposedVisitors().ForEach([](engine::Handle<BasicVisitor>& handle) {
    if (BasicVisitor* v = handle.Get()) engine::Scene::Current().Destroy(v->sceneObject());
  });
  disposedVisitors().clear();
}

}  // namespace Spa
