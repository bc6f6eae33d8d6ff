#pragma once
// Source and sink of visitors. Seats ask it for a visitor whenever they are
// free; visitors that walked out wait, deactivated, in a first-in-first-out
// recycle queue until asked for again. Only when that queue is empty is a
// fresh visitor taken: from the queue's pool of copies of the template, made
// ahead when the queue is created, and copied anew only when the pool has run
// dry. The queue created or restarted last is the one all static operations
// use.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/RingQueue.h"
#include "engine/core/SceneObject.h"
#include "pooling/GenericPool.h"
#include "utility/SingleInstance.h"

namespace Spa {

class BasicVisitor;

class VisitorsQueue : public engine::Component, public Utility::SingleInstance<VisitorsQueue> {
  ENGINE_COMPONENT(VisitorsQueue)
 public:
  engine::Handle<BasicVisitor> visitorTemplate;  // deactivated when the queue is created
  engine::Handle<engine::SceneObject> spawnPoint;
  engine::Handle<engine::SceneObject> exit;
  std::int32_t preWarmVisitors = 0;  // copies of the template made when the queue is created

  // The oldest recycled visitor (still inactive), or a fresh inactive one at
  // the spawn point under the current queue; nullptr when there is no
  // current queue.
  static BasicVisitor* RequestVisitor();
  // Deactivates the visitor and appends it to the recycle queue.
  static void Enqueue(BasicVisitor* visitor);
  static engine::SceneObject* SpawnPoint();
  static engine::SceneObject* GetExitPosition();
  static std::size_t RecycledCount() { return disposedVisitors().size(); }
  // The copies of the template this queue made (handed out or not).
  const Pooling::GenericPool& VisitorPool() const { return _visitorPool; }

  // Becomes current again and destroys every recycled visitor; visitors out
  // in the spa are not touched. Called when a level (re)starts.
  void ReStart();

 protected:
  void OnCreate() override;

 private:
  // Visitors waiting to be reused, oldest first; one queue per world.
  static engine::RingQueue<engine::Handle<BasicVisitor>>& disposedVisitors();

  Pooling::GenericPool _visitorPool;  // fresh copies of the template, children of this object

 public:
  // Every data member, for readers that go over all of them (a clone is
  // checked against its original through this list).
  template <class V>
  void VisitFields(V& v) const {
    engine::Component::VisitFields(v);
    v("visitorTemplate", visitorTemplate);
    v("spawnPoint", spawnPoint);
    v("exit", exit);
    v("preWarmVisitors", preWarmVisitors);
    v("_visitorPool", _visitorPool);
  }
};

}  // namespace Spa
